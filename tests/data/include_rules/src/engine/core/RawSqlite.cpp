// Blamed: SQLite outside the folders marked for it.
#include <sqlite3.h>
