// Kept: windows may use QtWidgets and the engines.
#include "engine/core/Reader.h"
#include <QWidget>
