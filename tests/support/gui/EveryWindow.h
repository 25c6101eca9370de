#pragma once

namespace zendrel::test {

// The columns "procedure" (QString), "steps" (QStringList) and "page" (QString) of a data table, and a
// row for every window of the program, as the user reaches it (see OpenedWindow): the menu's
// procedure, then the buttons pressed (and tabs chosen) on the way; and the page of the help document
// its F1 shows (none for a window modal to the whole program).
void addEveryWindow();

} // namespace zendrel::test
