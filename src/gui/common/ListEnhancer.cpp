/*
 * Adds heading sorting, column layout, a context menu and text export to a paged list, working
 * through the list's horizontal header and model. Heading clicks and the sort items of the menu
 * meet in sortBy(), which records the order and emits sortChanged(); no rows are reordered here.
 * Pixel widths of hidden columns live in m_hiddenWidths, which the layout and settings methods
 * share, while forEachLine() supplies the text for both clipboard and file. Columns are zero-based
 * logical indexes inside the class and one-based numbers in layouts and settings.
 */
#include "gui/common/ListEnhancer.h"

#include "engine/lists/ListText.h"
#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/PagedListView.h"
#include "platform/Clipboard.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace zendrel {

namespace {

const QString kSaveCaption = QStringLiteral("Save List as Comma-Delimited Text");

} // namespace

// m_ini reads its path from m_setup, because the parameter has been moved from by then; this
// relies on m_setup being declared before m_ini in the class.
ListEnhancer::ListEnhancer(PagedListView& list, ListEnhancerSetup setup, Clipboard& clipboard,
                           MessageService& messages, QObject* parent)
    : QObject(parent), m_list(list), m_setup(std::move(setup)), m_clipboard(clipboard), m_messages(messages),
      m_ini(m_setup.settingsPath)
{
    QHeaderView* header = m_list.horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &ListEnhancer::headingClicked);

    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so the viewport maps it to the screen.
    // columnAt() gives -1 to the right of the last column, and menu() then disables its column
    // items.
    connect(&m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        showMenu(m_list.columnAt(at.x()), m_list.viewport()->mapToGlobal(at));
    });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        showMenu(header->logicalIndexAt(at), header->mapToGlobal(at));
    });
    m_list.installEventFilter(this);
}

QString ListEnhancer::hiddenColumnsKey(const QString& listName)
{
    return QStringLiteral("XploreHiddenColumns-") + listName;
}

QString ListEnhancer::alternateRowsKey(const QString& listName)
{
    return QStringLiteral("XploreAlternateRows-") + listName;
}

QString ListEnhancer::saveFolderKey(const QString& listName)
{
    return QStringLiteral("XploreSaveFolder-") + listName;
}

int ListEnhancer::pixels(int units) const
{
    return DialogUnits::width(m_list, units);
}

int ListEnhancer::units(int pixels) const
{
    // The nearest number of units, reckoned on many units so that rounding does not creep in.
    constexpr int kMany = 400;
    // For example, if 400 units span 700 pixels, 100 pixels give 100 * 400 / 700 = 57.14, rounded
    // to 57. The lower bound of 1 keeps the division from dividing by zero.
    return int(std::lround(double(pixels) * kMany / std::max(1, DialogUnits::width(m_list, kMany))));
}

void ListEnhancer::headingClicked(int column)
{
    // Starts ascending unless this column is already sorted ascending, so repeated clicks
    // alternate between the two directions and never return to the list's own order; that takes
    // clearSort().
    ListSort next{column, SortDirection::Ascending};
    if (m_sort && m_sort->column == column && m_sort->direction == SortDirection::Ascending)
        next.direction = SortDirection::Descending;
    sortBy(next);
}

void ListEnhancer::sortBy(const ListSort& sort)
{
    // The order is stored before the signal goes out, because the owner reads it back through
    // sort() while handling sortChanged().
    m_sort = sort;
    showSortIndicator();
    emit sortChanged();
}

void ListEnhancer::clearSort()
{
    m_sort.reset();
    showSortIndicator();
}

void ListEnhancer::showSortIndicator()
{
    QHeaderView* header = m_list.horizontalHeader();
    // The header turns its indicator round by itself on a click; the enhancer's order is what counts.
    header->setSortIndicatorShown(m_sort.has_value());
    if (m_sort)
        header->setSortIndicator(m_sort->column, m_sort->direction == SortDirection::Ascending
                                                     ? Qt::AscendingOrder
                                                     : Qt::DescendingOrder);
}

// Goes through the columns from left to right as displayed, hidden ones included, so that a stored
// layout keeps their place and width too.
ColumnLayout ListEnhancer::layout() const
{
    const QHeaderView* header = m_list.horizontalHeader();
    ColumnLayout out;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // The header reports size 0 for a hidden section, so its width has to come from
        // m_hiddenWidths.
        const auto hidden = m_hiddenWidths.find(logical);
        const int width = hidden != m_hiddenWidths.end() ? hidden->second : header->sectionSize(logical);
        // Logical index 0 is written as column number 1, and no width falls below one unit,
        // however narrow the column was dragged.
        out.columns.push_back({logical + 1, std::max(1, units(width))});
    }
    return out;
}

// Places the named columns from the left in the order given, which pushes columns the layout
// leaves out to the right. With three columns and a layout of 3, 1, logical 2 goes to position 0,
// logical 0 to position 1, and logical 1 ends up last.
void ListEnhancer::applyLayout(const ColumnLayout& layout)
{
    QHeaderView* header = m_list.horizontalHeader();
    int visual = 0;
    for (const ColumnLayout::Column& c : layout.columns) {
        const int logical = c.number - 1;
        // A number without a matching section is skipped without using up a position, so a layout
        // that names more columns than the list has leaves no gap.
        if (logical < 0 || logical >= header->count())
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        // A hidden column stays hidden: only its remembered width changes, and showColumn()
        // applies that later.
        const auto hidden = m_hiddenWidths.find(logical);
        if (hidden != m_hiddenWidths.end())
            hidden->second = pixels(c.width);
        else
            header->resizeSection(logical, pixels(c.width));
    }
}

void ListEnhancer::restoreDesignedLayout()
{
    // Walks a copy of the map, since showColumn() erases the entry from m_hiddenWidths and would
    // invalidate the iterator of a loop over the original.
    for (const auto& [column, width] : std::map<int, int>(m_hiddenWidths))
        showColumn(column);
    // Comes after the columns are shown again, so that the designed widths go to the sections
    // themselves.
    applyLayout(designedLayout());
}

bool ListEnhancer::isColumnHidden(int column) const
{
    return m_hiddenWidths.count(column) > 0;
}

void ListEnhancer::hideColumn(int column)
{
    QHeaderView* header = m_list.horizontalHeader();
    // The last column shown stays: a list without columns could not be got back by its headings.
    if (column < 0 || column >= header->count() || isColumnHidden(column) ||
        header->count() - header->hiddenSectionCount() <= 1)
        return;
    // The width must be read before the section is hidden, as it reads 0 afterwards.
    m_hiddenWidths[column] = header->sectionSize(column);
    header->hideSection(column);
}

void ListEnhancer::showColumn(int column)
{
    const auto hidden = m_hiddenWidths.find(column);
    if (hidden == m_hiddenWidths.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator.
    const int width = hidden->second;
    m_hiddenWidths.erase(hidden);
    QHeaderView* header = m_list.horizontalHeader();
    header->showSection(column);
    header->resizeSection(column, width);
}

// Needs the model in place: without one the header has no sections, and hideColumn() would refuse
// each number. It only hides columns and shows none that are already hidden.
void ListEnhancer::restoreSettings()
{
    const QString section = m_setup.section;
    // A value of "2,5" hides logical columns 1 and 4. An empty value splits into one empty part,
    // which fails toInt() and is skipped; numbers outside the list are turned away by
    // hideColumn().
    for (const QString& part :
         m_ini.value(section, hiddenColumnsKey(m_setup.listName)).split(QLatin1Char(','))) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok)
            hideColumn(number - 1);
    }
    // Text that is not a number converts to 0 and so leaves the row colours off.
    m_list.setAlternatingRowColors(
        m_ini.value(section, alternateRowsKey(m_setup.listName)).trimmed().toInt() != 0);
}

void ListEnhancer::saveSettings()
{
    QStringList hidden;
    // The map is ordered by key, so the numbers come out ascending whatever order the columns were
    // hidden in. Widths are not written here; they travel in layout().
    for (const auto& [column, width] : m_hiddenWidths)
        hidden << QString::number(column + 1);
    m_ini.setValue(m_setup.section, hiddenColumnsKey(m_setup.listName), hidden.join(QLatin1Char(',')));
    m_ini.setValue(m_setup.section, alternateRowsKey(m_setup.listName),
                   m_list.alternatingRowColors() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Collects the visible logical indexes once, in display order, and picks the headings and each
// row's cells through that same list, so the fields stay lined up.
bool ListEnhancer::forEachLine(ListTextFormat format,
                               const std::function<void(const QString& line)>& take) const
{
    const QHeaderView* header = m_list.horizontalHeader();
    std::vector<int> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown.push_back(logical);
    }
    const auto line = [format, &shown](const QStringList& cells) {
        QStringList picked;
        // value() yields an empty string for an index past the end, so a row with too few cells
        // still gets a field for each column shown.
        for (int c : shown)
            picked << cells.value(c);
        return format == ListTextFormat::Tabs ? ListText::tabLine(picked) : ListText::commaLine(picked);
    };
    QStringList headings;
    for (const DesignedColumn& c : m_setup.columns)
        headings << c.header;
    take(line(headings));
    PagedListModel* model = m_list.listModel();
    // A list without a model counts as read to its end, with the heading line as its whole text.
    // The row callback returns true each time, so `take` has no means of stopping the reading.
    return !model || model->forEachRow([&](const QStringList& cells) {
        take(line(cells));
        return true;
    });
}

void ListEnhancer::copyList()
{
    // The text is gathered in full before the clipboard is touched, so a failed read leaves the
    // previous clipboard contents in place.
    QString text;
    if (forEachLine(ListTextFormat::Tabs, [&text](const QString& line) { text += line + QLatin1Char('\n'); }))
        m_clipboard.setText(text);
}

bool ListEnhancer::saveList(const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
    // existing file survives a failed or cancelled save.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        const bool read =
            forEachLine(ListTextFormat::Commas, [&out](const QString& line) { out << line << "\r\n"; });
        // The stream has its own buffer, which must reach the file before commit(), or the end of
        // the text would be missing.
        out.flush();
        // A list that could not be read to its end is not saved as if it were whole.
        if (!read) {
            file.cancelWriting();
            return false;
        }
        // The folder is remembered only after a successful commit, so a failed attempt does not
        // change where the next dialog starts.
        if (file.commit()) {
            m_ini.setValue(m_setup.section, saveFolderKey(m_setup.listName),
                           QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
            return true;
        }
    }
    m_messages.show(
        MessageLevel::Notice, kSaveCaption,
        QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void ListEnhancer::chooseFileAndSave()
{
    const QString folder = m_ini.value(m_setup.section, saveFolderKey(m_setup.listName), QDir::currentPath());
    // open() returns at once, so the dialog lives on the heap and frees itself on closing. The
    // save runs from fileSelected, which is not emitted when the user cancels.
    auto* dialog = new QFileDialog(m_list.window(), kSaveCaption, folder,
                                   QStringLiteral("Comma-delimited text (*.csv);;All files (*)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { saveList(path); });
    dialog->open();
}

// Builds a fresh menu on each call, so enabled and checked states reflect the list at that moment.
// It frees itself when closed, and the actions capture the column by value because they run after
// this method has returned.
QMenu* ListEnhancer::menu(int column)
{
    auto* menu = new QMenu(&m_list);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // For -1 or an index beyond the designed columns the heading text stays empty, and the sort
    // and hide items are disabled.
    const bool onColumn = column >= 0 && column < int(m_setup.columns.size());
    const QString header = onColumn ? m_setup.columns[std::size_t(column)].header : QString();

    QAction* ascending =
        menu->addAction(QStringLiteral("Sort Ascending by %1").arg(header), this, [this, column] {
            sortBy({column, SortDirection::Ascending});
        });
    QAction* descending =
        menu->addAction(QStringLiteral("Sort Descending by %1").arg(header), this, [this, column] {
            sortBy({column, SortDirection::Descending});
        });
    ascending->setEnabled(onColumn);
    descending->setEnabled(onColumn);
    // clearSort() is silent, so this item emits sortChanged() itself to make the owner read the
    // list again.
    QAction* ownOrder = menu->addAction(QStringLiteral("List's Own Order"), this, [this] {
        clearSort();
        emit sortChanged();
    });
    ownOrder->setEnabled(m_sort.has_value());
    menu->addSeparator();

    QAction* hide = menu->addAction(QStringLiteral("Hide Column %1").arg(header), this,
                                    [this, column] { hideColumn(column); });
    const QHeaderView* headerView = m_list.horizontalHeader();
    // Applies the same limit as hideColumn(), so the item is greyed out when only one column is
    // left.
    hide->setEnabled(onColumn && headerView->count() - headerView->hiddenSectionCount() > 1);
    QMenu* show = menu->addMenu(QStringLiteral("Show Columns"));
    for (int c = 0; c < int(m_setup.columns.size()); ++c) {
        QAction* item =
            show->addAction(m_setup.columns[std::size_t(c)].header, this, [this, c](bool checked) {
                // `checked` is the state after the click. Unticking the last column shown has no
                // effect, since hideColumn() refuses it, and the next menu shows it ticked again.
                if (checked)
                    showColumn(c);
                else
                    hideColumn(c);
            });
        item->setCheckable(true);
        item->setChecked(!isColumnHidden(c));
    }
    menu->addAction(QStringLiteral("Restore Designed Layout"), this, &ListEnhancer::restoreDesignedLayout);
    QAction* alternate = menu->addAction(QStringLiteral("Alternate Row Colours"), &m_list,
                                         &QAbstractItemView::setAlternatingRowColors);
    alternate->setCheckable(true);
    alternate->setChecked(m_list.alternatingRowColors());
    menu->addSeparator();

    // The keys are the list's own (see eventFilter); the menu only names them.
    menu->addAction(QStringLiteral("Copy List as Text\tAlt+F11"), this, &ListEnhancer::copyList);
    menu->addAction(kSaveCaption + QStringLiteral("...\tAlt+F12"), this, &ListEnhancer::chooseFileAndSave);
    emit menuMade(menu);
    return menu;
}

void ListEnhancer::showMenu(int column, const QPoint& globalPosition)
{
    // popup() does not wait for a choice, so the menu outlives this call.
    menu(column)->popup(globalPosition);
}

bool ListEnhancer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out before comparing; any further modifier, as in
        // Alt+Shift+F11, leaves the key to the list. Returning true below keeps a handled key from
        // reaching the list as well.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            if (key->key() == Qt::Key_F11) {
                copyList();
                return true;
            }
            if (key->key() == Qt::Key_F12) {
                chooseFileAndSave();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zendrel
