// Kept: its own header beside it, and its own folder named from src/.
#include "Reader.h"
#include "engine/core/Reader.h"
