// Kept: the line of platform/ allows SQLite.
#include <QString>
#include <sqlite3.h>
