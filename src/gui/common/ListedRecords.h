#pragma once

#include "engine/lists/ListedRecords.h"

class QComboBox;

namespace zendrel {

class ChangeNotice;
class PagedListModel;

// Keeps a drop-down over `list` in step with the catalogue: each notice that touches its records reads
// the list again from its start, and the text in the drop-down's field stays as the user left it.
void followChanges(QComboBox& box, PagedListModel& list, ChangeNotice& notice, ListedRecords records);

} // namespace zendrel
