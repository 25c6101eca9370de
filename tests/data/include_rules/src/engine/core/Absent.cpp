// Blamed: a bare name that is no header beside it.
#include "Missing.h"
