// Blamed, both: paths that climb out of the folder, the second behind an allowed prefix.
#include "../../gui/common/Panel.h"
#include "engine/../gui/common/Panel.h"
