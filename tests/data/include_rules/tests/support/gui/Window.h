// Kept: the line of tests/support/ allows its window fixtures the windows.
#include "gui/common/Panel.h"
#include "support/Folder.h"
