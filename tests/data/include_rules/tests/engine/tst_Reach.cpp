// Blamed: "support/*" is not the folders below support/.
#include "support/gui/Window.h"
