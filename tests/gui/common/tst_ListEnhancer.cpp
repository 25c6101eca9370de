/*
 * Exercises a browse's list enhancer through its menu, its keys and direct calls, and checks what
 * reaches the list, the clipboard, a saved file and the settings file. init and cleanup give every
 * test a fresh BrowseFixture, from which the browse tests open a LocationsBrowse, while
 * lineFormats works on plain strings. The helpers at the top reduce menus, rows and the desktop's
 * log to texts that can be compared whole. Menus that a test builds itself are deleted by it, and
 * each menu shows the state at the time it was built, so a new one is made for each choice.
 */
#include "engine/lists/ListText.h"
#include "gui/common/ListEnhancer.h"
#include "platform/IniFile.h"
#include "store/DataDictionary.h"
#include "support/gui/BrowseFixture.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QtTest>

using namespace zendrel;
using zendrel::test::BrowseFixture;

namespace {

// Looks at the top level only, leaving out separators. A submenu adds just its own title, so "Show
// Columns" is listed without the columns under it.
QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator())
            out << a->text();
    }
    return out;
}

// Searches in menu order and goes down into a submenu before the next entry. The match is on the
// whole text, including a shortcut after a tab: "Copy List as Text" alone would not find "Copy
// List as Text\tAlt+F11". Gives null when nothing matches.
QAction* action(const QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu()) {
            if (QAction* inner = action(a->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// Picks an entry as a user would, from a menu built just now for the column, so that its enabled
// state is current. An entry that is absent or disabled fails the test with its text as the
// message, but the failure returns from this helper only and the calling test runs on.
void trigger(ListEnhancer& enhancer, int column, const QString& text)
{
    QMenu* menu = enhancer.menu(column);
    QAction* a = action(menu, text);
    QVERIFY2(a && a->isEnabled(), qPrintable(text));
    a->trigger();
    delete menu;
}

// Lists the descriptions of the rows the model holds at the moment, in row order. That is the
// whole list only while it is short enough to be held in full.
QStringList descriptions(const LocationsBrowse& browse)
{
    // Gives events already queued their turn, so that work put off to the event loop is done
    // before the rows are read.
    QTest::qWait(0);
    QStringList out;
    for (int r = 0; r < browse.model()->rowCount(); ++r)
        out << browse.model()->record(r)->values[LocationField::Description].toString();
    return out;
}

// The text that the clipboard was last given.
QString clipboardText(const test::DesktopDouble& desktop)
{
    // Searches from the newest entry back, so a later copy hides an earlier one. "clipboard " is
    // ten characters long, hence mid(10); without such an entry the result is an empty string.
    for (qsizetype i = desktop.log().size() - 1; i >= 0; --i) {
        if (desktop.log()[i].startsWith(QLatin1String("clipboard ")))
            return desktop.log()[i].mid(10);
    }
    return QString();
}

} // namespace

class tst_ListEnhancer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineFormats_data();
    void lineFormats();
    void menuSortsByTheColumn();
    void rightClickOpensTheMenu();
    void hideShowAndRestoreTheDesignedLayout();
    void copiesAndSavesTheWholeList();
    void savingToAFolderThatIsNotThereIsReported();
    void settingsAreKeptUnderXploreKeys();

private:
    std::unique_ptr<BrowseFixture> m_f;
};

void tst_ListEnhancer::init()
{
    m_f = std::make_unique<BrowseFixture>();
}

void tst_ListEnhancer::cleanup()
{
    // Ends the fixture after each test, not with the test object, so that no test starts with
    // another's windows or data.
    m_f.reset();
}

// Each row holds the cells and the line expected in either format. The comma format puts quotes
// round a cell holding a comma, a quote or a line break, or with a blank at either end, and
// doubles the quotes inside it.
void tst_ListEnhancer::lineFormats_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("commas");
    QTest::newRow("plain") << QStringList{"a", "b c", "7"} << "a\tb c\t7"
                           << "a,b c,7";
    QTest::newRow("comma and quotes") << QStringList{"say \"hi\", then", "x"} << "say \"hi\", then\tx"
                                      << "\"say \"\"hi\"\", then\",x";
    // A tab or line break inside a cell would split a tab-delimited line, so each becomes a blank
    // there. In the comma format both are kept: the line break calls for quotes, the tab does not.
    QTest::newRow("tab and line break") << QStringList{"one\ttwo", "three\nfour"} << "one two\tthree four"
                                        << "one\ttwo,\"three\nfour\"";
    // An empty cell stays empty without quotes, so a line whose last cell is empty ends with its
    // delimiter.
    QTest::newRow("blanks at the ends") << QStringList{" lead", "trail ", ""} << " lead\ttrail \t"
                                        << "\" lead\",\"trail \",";
}

void tst_ListEnhancer::lineFormats()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, tabs);
    QFETCH(QString, commas);
    QCOMPARE(ListText::tabLine(cells), tabs);
    QCOMPARE(ListText::commaLine(cells), commas);
}

void tst_ListEnhancer::menuSortsByTheColumn()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    ListEnhancer& e = *b->enhancer();
    QMenu* menu = e.menu(LocationColumns::Category);
    QCOMPARE(actionTexts(menu),
             (QStringList{"Sort Ascending by Category", "Sort Descending by Category", "List's Own Order",
                          "Hide Column Category", "Show Columns", "Restore Designed Layout",
                          "Alternate Row Colours", "Copy List as Text\tAlt+F11",
                          "Save List as Comma-Delimited Text...\tAlt+F12",
                          "Launch Using the Default Program\tCtrl+Enter", "&Undo", "&Redo"}));
    // No sort has been chosen yet, so there is nothing to return from.
    QVERIFY(!action(menu, QStringLiteral("List's Own Order"))->isEnabled());
    delete menu;

    QTest::keyClick(b->list(), Qt::Key_Home);
    trigger(e, LocationColumns::Category, QStringLiteral("Sort Descending by Category"));
    QVERIFY(e.sort() == (ListSort{LocationColumns::Category, SortDirection::Descending}));
    // Home goes to the start of the list in its new order, so that the comparison begins with the
    // first row whatever was highlighted before.
    QTest::keyClick(b->list(), Qt::Key_Home);
    // Seven rows here against six in the list's own order below: the record with an empty
    // description appears only under the category sort.
    QCOMPARE(descriptions(*b), (QStringList{"echo mirror", "charlie files", "Beta scores", "",
                                            "Delta weather", "Mail the editor", "alpha news"}));
    trigger(e, LocationColumns::Category, QStringLiteral("List's Own Order"));
    QVERIFY(!e.sort());
    QTest::keyClick(b->list(), Qt::Key_Home);
    QCOMPARE(descriptions(*b), (QStringList{"alpha news", "Beta scores", "charlie files", "Delta weather",
                                            "echo mirror", "Mail the editor"}));

    // Outside the columns there is no column to sort by.
    menu = e.menu(-1);
    // Column -1 has no heading, so the entry's text ends right after "by ", and the search text
    // must keep that blank.
    QVERIFY(!action(menu, QStringLiteral("Sort Ascending by "))->isEnabled());
    delete menu;
}

void tst_ListEnhancer::rightClickOpensTheMenu()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QWidget* viewport = b->list()->viewport();
    const QRect cell = b->list()->visualRect(b->model()->index(0, LocationColumns::Rating));
    // The event carries the cell's centre twice, in viewport and in screen coordinates. The cell
    // lies in the Rating column, which the first entry of the menu must then name.
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), viewport->mapToGlobal(cell.center()));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = nullptr;
    // The menu is looked up again at every try, because it may not exist yet when sendEvent
    // returns. The null test comes first so that isVisible is not called without a menu.
    QTRY_VERIFY((menu = b->list()->findChild<QMenu*>()) && menu->isVisible());
    QCOMPARE(actionTexts(menu).first(), QStringLiteral("Sort Ascending by Rating"));
    menu->close();
}

void tst_ListEnhancer::hideShowAndRestoreTheDesignedLayout()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    ListEnhancer& e = *b->enhancer();
    QHeaderView* header = b->list()->horizontalHeader();
    const QString designed = e.designedLayout().toText();

    trigger(e, LocationColumns::Category, QStringLiteral("Hide Column Category"));
    QVERIFY(header->isSectionHidden(LocationColumns::Category));
    // A hidden column keeps its place and width in the layout.
    QCOMPARE(e.layout().toText(), designed);
    // moveSection takes visual positions while the column constants are logical, so the column's
    // present place has to be looked up first.
    header->moveSection(header->visualIndex(LocationColumns::Rating), 0);
    header->resizeSection(LocationColumns::Description, 300);
    QVERIFY(e.layout().toText() != designed);

    // Every column but one hidden: the last stays.
    for (int c = 0; c < LocationColumns::Count; ++c)
        e.hideColumn(c);
    QCOMPARE(header->hiddenSectionCount(), LocationColumns::Count - 1);

    // Location is not among the entries at the top of the menu; action() reaches it through a
    // submenu. Column -1 will do, since showing a column does not depend on the one clicked.
    trigger(e, -1, QStringLiteral("Location"));
    QVERIFY(!header->isSectionHidden(LocationColumns::Location));
    // One choice has to undo all three kinds of change made above: hidden columns, the moved
    // Rating column and the widened Description.
    trigger(e, -1, QStringLiteral("Restore Designed Layout"));
    QCOMPARE(header->hiddenSectionCount(), 0);
    QCOMPARE(e.layout().toText(), designed);
}

void tst_ListEnhancer::copiesAndSavesTheWholeList()
{
    // Holds both quotes and a comma, so that the copied and the saved line must differ for this
    // record.
    m_f->data.addLocation(QStringLiteral("http://quote.example/"), QStringLiteral("Sport"),
                          QStringLiteral("say \"hi\", then"), 4, QStringLiteral("http"));
    FileManager& file = m_f->data.store->locations().fileManager();
    QVERIFY(file.ensureOpen());
    // Twice what the model holds, so that copying the held rows alone would fall short.
    const int bulk = 2 * PagedListModel::kHeldRows;
    {
        EngineTransaction t(m_f->data.store->engine(), 1000);
        // Four padded digits make the text order follow the numbers, and "zz" sorts after the
        // other descriptions: the seven ordinary records stay on top and the last bulk record ends
        // the list.
        for (int i = 0; i < bulk; ++i)
            QVERIFY(file.file()
                        ->add({QStringLiteral("http://bulk/%1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("zz %1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("Empty"), QVariant(qint64(1)), QString(), QString()},
                              nullptr)
                        .ok());
        QVERIFY(t.commit().ok());
    }
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    ListEnhancer& e = *b->enhancer();
    QHeaderView* header = b->list()->horizontalHeader();
    e.hideColumn(LocationColumns::Keyword);
    e.hideColumn(LocationColumns::Category);
    // Copying and saving follow the columns as seen: hidden ones are left out and Rating, moved to
    // the front, comes first.
    header->moveSection(header->visualIndex(LocationColumns::Rating), 0);

    QTest::keyClick(b->list(), Qt::Key_F11, Qt::AltModifier);
    const QStringList copied = clipboardText(m_f->desktop).split(QLatin1Char('\n'));
    // The headings, every row of the list (not only those held), and the end of the last line.
    QCOMPARE(copied.size(), 1 + 7 + bulk + 1);
    QCOMPARE(
        copied.mid(0, 4),
        (QStringList{"Rating\tDescription\tLocation", "5\talpha news\thttp://alpha.example/",
                     "9\tBeta scores\thttps://Beta.example/", "7\tcharlie files\tftp://files.example/"}));
    QCOMPARE(copied[7], QStringLiteral("4\tsay \"hi\", then\thttp://quote.example/"));
    // The text ends with a line break, so the last piece of the split is empty and the last row is
    // the one before it. The single arg call fills both places marked %1.
    QCOMPARE(copied[copied.size() - 2],
             QStringLiteral("1\tzz %1\thttp://bulk/%1").arg(bulk - 1, 4, 10, QLatin1Char('0')));

    const QString path = m_f->data.folder.file(QStringLiteral("list.csv"));
    QVERIFY(e.saveList(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so each line still ends in the "\r" of its line
    // break. The clipboard text has plain "\n".
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.size(), 1 + 7 + bulk + 1);
    QCOMPARE(lines[0], QByteArray("Rating,Description,Location\r"));
    QCOMPARE(lines[7], QByteArray("4,\"say \"\"hi\"\", then\",http://quote.example/\r"));
    // A successful save also stores its folder, without the file name and with native separators,
    // under a key made from the list's name.
    QCOMPARE(
        IniFile(m_f->settingsPath())
            .value(QStringLiteral("BrowseZENDRL"), ListEnhancer::saveFolderKey(QStringLiteral("?Browse:1"))),
        QDir::toNativeSeparators(m_f->data.folder.path()));
}

void tst_ListEnhancer::savingToAFolderThatIsNotThereIsReported()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    // Nothing creates the folder "missing", so the file cannot be opened for writing. saveList
    // must return false, leave no file and show a message under its own caption.
    const QString path = m_f->data.folder.file(QStringLiteral("missing/list.csv"));
    QVERIFY(!b->enhancer()->saveList(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_f->data.messages.shown().back().caption, QStringLiteral("Save List as Comma-Delimited Text"));
}

void tst_ListEnhancer::settingsAreKeptUnderXploreKeys()
{
    LocationsBrowse* first = m_f->open();
    QVERIFY(first);
    trigger(*first->enhancer(), LocationColumns::Keyword, QStringLiteral("Hide Column Keyword"));
    trigger(*first->enhancer(), -1, QStringLiteral("Alternate Row Colours"));
    BrowseFixture::close(first);

    // Read only after the first browse is closed; the second browse further down must then take up
    // the same settings.
    IniFile ini(m_f->settingsPath());
    const QString section = QStringLiteral("BrowseZENDRL");
    QCOMPARE(ini.value(section, QStringLiteral("XploreHiddenColumns-?Browse:1")), QStringLiteral("5"));
    QCOMPARE(ini.value(section, QStringLiteral("XploreAlternateRows-?Browse:1")), QStringLiteral("1"));
    // Every key in the section has to carry one of the two prefixes or be the one name allowed; a
    // key outside them fails with its name as the message.
    for (const QString& key : ini.keys(section))
        QVERIFY2(key.startsWith(QLatin1String("Xplore")) || key.startsWith(QLatin1String("SRCF")) ||
                     key == QLatin1String("QwFilterStatus"),
                 qPrintable(key));

    LocationsBrowse* next = m_f->open();
    QVERIFY(next);
    QVERIFY(next->list()->horizontalHeader()->isSectionHidden(LocationColumns::Keyword));
    QVERIFY(next->list()->alternatingRowColors());
    // Keyword is hidden in this browse, yet the layouts are equal, because hiding a column is not
    // part of the layout.
    QVERIFY(next->enhancer()->layout() == next->enhancer()->designedLayout());
}

QTEST_MAIN(tst_ListEnhancer)
#include "tst_ListEnhancer.moc"
