// Blamed: no line of the table covers it.
#include <vector>
