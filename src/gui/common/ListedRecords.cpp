#include "gui/common/ListedRecords.h"

#include "engine/lists/PagedListModel.h"
#include "store/CatalogueChange.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace zendrel {

void followChanges(QComboBox& box, PagedListModel& list, ChangeNotice& notice, ListedRecords records)
{
    QObject::connect(&notice, &ChangeNotice::changed, &box,
                     [box = QPointer<QComboBox>(&box), list = QPointer<PagedListModel>(&list),
                      records](const CatalogueChange& change) {
                         if (!box || !list || box->model() != list || !touches(change, records))
                             return;
                         // A reset model would put its first entry in the field; the user's text stays,
                         // and the window hears of no change to it.
                         const QString text = box->currentText();
                         const int row = box->currentIndex();
                         const QSignalBlocker boxSignals(box.data());
                         const QSignalBlocker editSignals(box->lineEdit());
                         list->toStart();
                         const int same = row < 0 ? -1 : box->findText(text, Qt::MatchFixedString);
                         box->setCurrentIndex(same);
                         if (box->isEditable())
                             box->setEditText(text);
                     });
}

} // namespace zendrel
