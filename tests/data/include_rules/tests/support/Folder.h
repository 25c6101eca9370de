// Kept.
#include "platform/Database.h"
