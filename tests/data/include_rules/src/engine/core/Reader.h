// Kept: a lower layer in angle brackets, system and Qt Core headers.
#include <platform/Database.h>
#include <QString>
#include <vector>
