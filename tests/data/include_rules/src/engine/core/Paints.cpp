// Blamed: a QtGui header in a folder without windows.
#include <QPainter>
