// Blamed: an engine reaching a window header through angle brackets.
#include <gui/common/Panel.h>
