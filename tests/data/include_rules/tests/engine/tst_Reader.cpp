// Kept: a header straight in support/.
#include "engine/core/Reader.h"
#include "support/Folder.h"
