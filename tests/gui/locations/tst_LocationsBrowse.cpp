/*
 * Tests the Locations browse as a window: its controls, the order and range of its tabs, the
 * locator, sorting by headings, the stored column layout, and the query with its filter and
 * arrows. Each test opens the browse from a BrowseFixture created in init(), acts on the widgets,
 * and compares what the list shows. The lists are written as strings of letters, one letter for
 * one of the fixture's locations, so "ABCDEM" gives both the contents and the order. What outlives
 * a window goes through the fixture's settings file, which is why some tests close one browse and
 * open another.
 */
#include "BrowseTestSteps.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListEnhancer.h"
#include "gui/locations/LocationFormWindows.h"
#include "gui/query/QueryWizardWindow.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "support/gui/BrowseFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// The browse tab is a column of a data table, which passes its values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(zendrel::BrowseTab)

class tst_LocationsBrowse : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no row sees the tab, query or settings
    // of an earlier one.
    void init();
    void cleanup();

    void controlsTextsAndTips();
    void tabOrderIsTheDeclaredOrder();
    void everyTabListsInItsOrder_data();
    void everyTabListsInItsOrder();
    void controlTabStepsThroughTheTabs();
    void selectCategoryShowsTheChosenCategory();
    void locatorMovesTheHighlight();
    void headingClickSortsUntilATabIsChosen();
    void columnLayoutRule();
    void queryFilterNavigationAndReset();
    void cancelledQueryChangesNothing();
    void filterStatusCarriedToTheNextBrowse();
    void changeNoticeReadsTheListAgain();
    void twoBrowsesKeepTheirOwnState();

private:
    // Owns the store, the settings path and the browses opened from it; the browse pointers in the
    // tests are borrowed from here.
    std::unique_ptr<BrowseFixture> m_f;
};

void tst_LocationsBrowse::init()
{
    m_f = std::make_unique<BrowseFixture>();
}

void tst_LocationsBrowse::cleanup()
{
    // Destroyed after each test and not just replaced by the next init(), so that nothing is left
    // open when the last test ends.
    m_f.reset();
}

// Fixes the wording and the starting state of the window. Tabs and column headings carry the same
// five names in the same order.
void tst_LocationsBrowse::controlsTextsAndTips()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QCOMPARE(b->windowTitle(), QStringLiteral("Browse Locations"));
    QCOMPARE(b->hint()->text(),
             QStringLiteral("Click on the column headings to change the order of displayed "
                            "records.  Right-click for more options."));
    QCOMPARE(b->list()->statusTip(), QStringLiteral("Browsing Records"));
    QStringList tabs;
    for (int i = 0; i < b->sheet()->count(); ++i)
        tabs << b->sheet()->tabText(i);
    QCOMPARE(tabs, (QStringList{"Description", "Location", "Category", "Rating", "Keyword"}));
    QCOMPARE(b->tab(), BrowseTab::Description);
    QStringList headings;
    for (int c = 0; c < b->model()->columnCount(); ++c)
        headings << b->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"Description", "Location", "Category", "Rating", "Keyword"}));

    // Each entry pairs a button with its text and its tool tip. The buttons with an empty text
    // show no words, so the tip is what explains them.
    const QList<std::pair<QAbstractButton*, QStringList>> buttons{
        {b->selectCategoryButton(), {"Select Category", "Select a category to view"}},
        {b->queryButton(), {"&Query", ""}},
        {b->resetButton(), {"&Reset", ""}},
        {b->navigationButton(NavigationDirection::First), {"", "First"}},
        {b->navigationButton(NavigationDirection::Previous), {"", "Previous"}},
        {b->dynamicFilterBox(), {"", "Dynamic Filter (turns filter on or off)"}},
        {b->navigationButton(NavigationDirection::Next), {"", "Next"}},
        {b->navigationButton(NavigationDirection::Last), {"", "Last"}},
        {b->copyButton(),
         {"", "Copy to the clipboard.  Use the clipboard monitor to quickly copy *FROM* the clipboard."}},
        {b->launchButton(), {"", "Launch using the default program"}},
        {b->insertButton(), {"&Insert", "Add location information"}},
        {b->changeButton(), {"&Change", "Change location information"}},
        {b->deleteButton(), {"&Delete", "Remove location information"}},
        {b->closeButton(), {"Cl&ose", "Close this window"}},
    };
    for (const auto& [button, texts] : buttons) {
        QCOMPARE(button->text(), texts[0]);
        QCOMPARE(button->toolTip(), texts[1]);
    }
    // The filter button is a switch that keeps its state, unlike the arrow buttons around it.
    QVERIFY(b->dynamicFilterBox()->isCheckable());
    QVERIFY(!b->dynamicFilterBox()->icon().isNull());

    QComboBox* action = b->actionField();
    QStringList entries;
    for (int i = 0; i < action->count(); ++i)
        entries << action->itemText(i);
    QCOMPARE(entries,
             (QStringList{"URL", "Description", "Category", "Keyword", "Rating", "Site Information"}));
    QCOMPARE(action->currentText(), QStringLiteral("URL"));
    // Besides the listed entries the user can type into this field, up to 20 characters.
    QVERIFY(action->isEditable());
    QCOMPARE(action->lineEdit()->maxLength(), 20);

    // "Select Category" stands on the Category tab only.
    QVERIFY(!b->selectCategoryButton()->isVisible());
    b->setTab(BrowseTab::Category);
    QTRY_VERIFY(b->selectCategoryButton()->isVisible());
    b->setTab(BrowseTab::Rating);
    QTRY_VERIFY(!b->selectCategoryButton()->isVisible());

    // Resizable, the list following the window.
    const QSize listBefore = b->list()->size();
    // Grows the window by 120 by 80 pixels and waits for the layout; the list has to gain in both
    // directions.
    b->resize(b->size() + QSize(120, 80));
    QTRY_VERIFY(b->list()->width() > listBefore.width() && b->list()->height() > listBefore.height());
}

// Walks the real focus chain and compares it with the declared order. A control left out, or one
// in the wrong place, makes the two lists differ.
void tst_LocationsBrowse::tabOrderIsTheDeclaredOrder()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Category);
    const QList<QWidget*> expected{b->list(),
                                   b->findBox(),
                                   b->sheet(),
                                   b->selectCategoryButton(),
                                   b->queryButton(),
                                   b->resetButton(),
                                   b->navigationButton(NavigationDirection::First),
                                   b->navigationButton(NavigationDirection::Previous),
                                   b->dynamicFilterBox(),
                                   b->navigationButton(NavigationDirection::Next),
                                   b->navigationButton(NavigationDirection::Last),
                                   b->actionField(),
                                   b->copyButton(),
                                   b->launchButton(),
                                   b->insertButton(),
                                   b->changeButton(),
                                   b->deleteButton(),
                                   b->closeButton()};
    QList<QWidget*> chain;
    QWidget* w = b->list();
    // The chain is a ring that also holds the inner parts of the controls. Widgets that are not
    // expected are passed over, and the walk ends when it is back at the list.
    do {
        if (expected.contains(w) && !chain.contains(w))
            chain << w;
        w = w->nextInFocusChain();
    } while (w != b->list());
    QCOMPARE(chain, expected);
}

// Each row gives the letters a tab must list, in order. A tab can decide the range as well as the
// order: N is on the Location, Rating and Keyword tabs but not on Description.
void tst_LocationsBrowse::everyTabListsInItsOrder_data()
{
    QTest::addColumn<BrowseTab>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("order");
    QTest::newRow("Description") << BrowseTab::Description << ""
                                 << "ABCDEM";
    QTest::newRow("Location") << BrowseTab::Location << ""
                              << "CADBMEN";
    // Just the four News locations, in the order the tab itself gives them.
    QTest::newRow("Category") << BrowseTab::Category << "News"
                              << "NADM";
    // A category that no location uses gives an empty list, the case in which there is nothing to
    // change or delete.
    QTest::newRow("Category without locations") << BrowseTab::Category << "Empty"
                                                << "";
    // Runs from the highest rating to the lowest.
    QTest::newRow("Rating") << BrowseTab::Rating << ""
                            << "BDCAEMN";
    QTest::newRow("Keyword") << BrowseTab::Keyword << ""
                             << "ECADBMN";
}

void tst_LocationsBrowse::everyTabListsInItsOrder()
{
    QFETCH(BrowseTab, tab);
    QFETCH(QString, category);
    QFETCH(QString, order);
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    // The starting point of each row: the Description tab with its first location highlighted.
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    // The range reads the browse's category as it stands when the list is read.
    b->setCategory(category);
    // Set after the category, so the list is read once with both in place. For the Description row
    // the tab does not change, and the list must be the same as on opening.
    b->setTab(tab);
    QCOMPARE(listed(*b), order);
    // Change and Delete need a highlighted row, so they follow whether the list has any.
    QCOMPARE(b->changeButton()->isEnabled(), !order.isEmpty());
    QCOMPARE(b->deleteButton()->isEnabled(), !order.isEmpty());
}

// From the list, as from any control that leaves the keys alone, both ways round; the category
// button is there on the Category tab only.
void tst_LocationsBrowse::controlTabStepsThroughTheTabs()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QVERIFY(!b->selectCategoryButton()->isVisible());
    QTest::keyClick(b->list(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(b->tab(), BrowseTab::Location);
    QTest::keyClick(b->list(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(b->tab(), BrowseTab::Category);
    QVERIFY(b->selectCategoryButton()->isVisible());
    // Sent to the tab bar's sheet this time, to show that the way back works from there too.
    QTest::keyClick(b->sheet(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b->tab(), BrowseTab::Location);
    QVERIFY(!b->selectCategoryButton()->isVisible());
    b->setTab(BrowseTab::Description);
    // Steps back from the first tab, which has to wrap round to the last one, Keyword.
    QTest::keyClick(b->list(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b->tab(), BrowseTab::Keyword);
}

void tst_LocationsBrowse::selectCategoryShowsTheChosenCategory()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Category);
    // No category has been chosen yet, so the tab has nothing to list.
    QCOMPARE(listed(*b), QString());
    // Tells the fixture's forms what the picker is to return. They also note each call by name,
    // which the test reads below.
    m_f->forms->pickedCategory = QStringLiteral("Sport");
    QTRY_VERIFY(b->selectCategoryButton()->isVisible());
    click(b->selectCategoryButton());
    // The button must have asked for a choice exactly once, and opened nothing else.
    QCOMPARE(m_f->forms->calls, QStringList{"Select"});
    QCOMPARE(listed(*b), QStringLiteral("BCE"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    QCOMPARE(b->category(), QStringLiteral("Sport"));
    // Closed without a choice, the picker leaves the tab on its category, read from its start.
    m_f->forms->pickedCategory.reset();
    // Moves the highlight to E, the third row. Its return to B then shows that the list was read
    // again and not merely left alone.
    b->list()->highlightRow(2);
    click(b->selectCategoryButton());
    QCOMPARE(listed(*b), QStringLiteral("BCE"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
}

// A typed character moves the highlight to a row whose value in the ordering column begins with
// it. The list itself is not narrowed.
void tst_LocationsBrowse::locatorMovesTheHighlight()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Location);
    b->list()->setFocus();
    QTest::keyClick(b->list(), Qt::Key_M);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("M"));
    // In the order CADBMEN, C stands above M, so the search covers the whole list and not just the
    // rows below the highlight. Holding Shift does not stop it.
    QTest::keyClick(b->list(), Qt::Key_F, Qt::ShiftModifier);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("C"));
    // Nothing begins with z: the highlight stays.
    QTest::keyClick(b->list(), Qt::Key_Z);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("C"));
    b->setTab(BrowseTab::Rating);
    // On the Rating tab the same key handling looks at the ratings, although they run from high to
    // low.
    QTest::keyClick(b->list(), Qt::Key_3);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("E"));
}

// A heading click orders by that column and takes over from the tab: first click ascending, second
// click on the same heading descending. Choosing a tab brings back the tab's own order and range.
void tst_LocationsBrowse::headingClickSortsUntilATabIsChosen()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    clickHeading(*b, LocationColumns::Category);
    // All seven locations are listed, including N, which the Description tab leaves out: the four
    // News ones first, then the three of Sport.
    QCOMPARE(listed(*b), QStringLiteral("AMDNBCE"));
    QVERIFY(b->list()->horizontalHeader()->isSortIndicatorShown());
    // The locator follows the column ordered by.
    QTest::keyClick(b->list(), Qt::Key_S);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    clickHeading(*b, LocationColumns::Category);
    // Exactly the previous list read backwards, as the same heading was clicked again.
    QCOMPARE(listed(*b), QStringLiteral("ECBNDMA"));
    QCOMPARE(b->list()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another heading starts ascending again, even though the last order was descending. B stands
    // before D here as on the Rating tab, so this is not simply that tab reversed.
    clickHeading(*b, LocationColumns::Rating);
    QCOMPARE(listed(*b), QStringLiteral("NMEACBD"));
    // A double click on the headings opens no form.
    QHeaderView* header = b->list()->horizontalHeader();
    // Aimed at the middle of the first heading's height, five pixels in from its left edge.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QVERIFY(m_f->forms->calls.isEmpty());

    b->setTab(BrowseTab::Keyword);
    QCOMPARE(listed(*b), QStringLiteral("ECADBMN"));
    // The arrow in the heading has to go with the order it stood for.
    QVERIFY(!header->isSortIndicatorShown());
}

// Two layouts are kept in the settings: the one the program was designed with, and the one the
// user left behind on closing. The user's layout counts as long as the recorded design still
// matches the current one.
void tst_LocationsBrowse::columnLayoutRule()
{
    const QString section = QStringLiteral("BrowseZENDRL");
    // Pairs of column number and width in dialog units, listed from left to right. Moving Keyword
    // to the front therefore gives a text that begins with 5:40.
    const QString designed = QStringLiteral("1:107,2:89,3:60,4:25,5:40");
    IniFile ini(m_f->settingsPath());
    // First opening without zndl.INI: the designed layout is shown and recorded.
    LocationsBrowse* first = m_f->open();
    QVERIFY(first);
    QCOMPARE(ini.value(section, QStringLiteral("SRCFOriginal?Browse:1")), designed);
    QCOMPARE(first->enhancer()->layout().toText(), designed);
    QHeaderView* header = first->list()->horizontalHeader();
    // In pixels, as the header measures; the stored text is in dialog units, so the two cannot be
    // compared directly.
    const int designedWidth = header->sectionSize(LocationColumns::Location);
    header->resizeSection(LocationColumns::Location, designedWidth * 2);
    // moveSection() works with positions on screen, not column numbers, hence the lookup of where
    // Keyword stands now.
    header->moveSection(header->visualIndex(LocationColumns::Keyword), 0);
    const QString widened = first->enhancer()->layout().toText();
    // The comparison stops before Location's width, which depends on how the doubled pixel width
    // converts to dialog units.
    QVERIFY(widened.startsWith(QLatin1String("5:40,1:107,2:")));
    BrowseFixture::close(first);
    // The user's layout is written on closing, under its own key beside the one for the design.
    QCOMPARE(ini.value(section, QStringLiteral("SRCF?Browse:1")), widened);

    // The next opening shows the widened column.
    LocationsBrowse* next = m_f->open();
    QVERIFY(next);
    QCOMPARE(next->enhancer()->layout().toText(), widened);
    // Widths are kept in dialog units: the column comes back within a unit of the width left.
    QVERIFY(qAbs(next->list()->horizontalHeader()->sectionSize(LocationColumns::Location) -
                 designedWidth * 2) <= DialogUnits::width(*next->list(), 1));
    QCOMPARE(next->list()->horizontalHeader()->visualIndex(LocationColumns::Keyword), 0);
    BrowseFixture::close(next);

    // A stored layout made on another design is ignored once and the design recorded.
    ini.setValue(section, QStringLiteral("SRCFOriginal?Browse:1"),
                 QStringLiteral("1:100,2:100,3:60,4:25,5:40"));
    LocationsBrowse* redesigned = m_f->open();
    QVERIFY(redesigned);
    QCOMPARE(redesigned->enhancer()->layout().toText(), designed);
    QCOMPARE(ini.value(section, QStringLiteral("SRCFOriginal?Browse:1")), designed);
    BrowseFixture::close(redesigned);
    // Closing has replaced the widened layout with the design, so the next opening finds two
    // entries that agree.
    QCOMPARE(ini.value(section, QStringLiteral("SRCF?Browse:1")), designed);
}

// Follows a query through its states. With the filter on, only matches are listed and the arrows
// are off; with it off, everything is listed and the arrows move from match to match; after a
// reset there is no query and both are idle.
void tst_LocationsBrowse::queryFilterNavigationAndReset()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QVERIFY(!navigationEnabled(*b));
    QVERIFY(!b->resetButton()->isEnabled());
    QVERIFY(b->queryButton()->isEnabled());

    // Confirmed: the filter goes on and only the matches are listed.
    confirmQuery(*b, QStringLiteral("URL:Rating >= 7 OR URL:Keyword = \"mailto:\""));
    QVERIFY(b->dynamicFilterBox()->isChecked());
    // The matches keep the order of the Description tab, and A and E drop out.
    QCOMPARE(listed(*b), QStringLiteral("BCDM"));
    QVERIFY(b->resetButton()->isEnabled());
    QVERIFY(!navigationEnabled(*b));

    // Off: everything is listed, and the arrows move among the matches.
    click(b->dynamicFilterBox());
    QVERIFY(!b->dynamicFilterBox()->isChecked());
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QVERIFY(navigationEnabled(*b));
    click(b->navigationButton(NavigationDirection::First));
    // A heads the list but does not match, so First has to pass it and stop at B.
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    // The match found is its file's current record, as stored now.
    QCOMPARE(m_f->data.store->locations().fileManager().current().values[LocationField::Location].toString(),
             QStringLiteral("https://Beta.example/"));
    click(b->navigationButton(NavigationDirection::Next));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("C"));
    click(b->navigationButton(NavigationDirection::Next));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("D"));
    click(b->navigationButton(NavigationDirection::Last));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("M"));
    click(b->navigationButton(NavigationDirection::Next));
    // There is no match after M, so Next leaves the highlight where it is and does not wrap round.
    QCOMPARE(highlightedLetter(*b), QStringLiteral("M"));
    click(b->navigationButton(NavigationDirection::Previous));
    // E stands between D and M in the list, and is skipped because it does not match.
    QCOMPARE(highlightedLetter(*b), QStringLiteral("D"));
    // Moving among the matches changes the highlight and leaves the list as it was.
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));

    // On again: the matches only, the arrows off.
    click(b->dynamicFilterBox());
    QCOMPARE(listed(*b), QStringLiteral("BCDM"));
    QVERIFY(!navigationEnabled(*b));

    click(b->resetButton());
    QCOMPARE(b->state().queryText(), QString());
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QVERIFY(!b->resetButton()->isEnabled());
    QVERIFY(!navigationEnabled(*b));
    // Reset removes the query but not the user's choice of filter; with no query, a filter that is
    // on hides nothing.
    QVERIFY(b->dynamicFilterBox()->isChecked());
}

// The filter is switched off first because confirming a query switches it on. A cancel that was
// handled like a confirmation would therefore be seen at once.
void tst_LocationsBrowse::cancelledQueryChangesNothing()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    confirmQuery(*b, QStringLiteral("URL:Category = \"sport\""));
    click(b->dynamicFilterBox());
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));

    click(b->queryButton());
    // A guarded pointer, since the wizard is destroyed after closing and the test has to notice
    // that.
    QPointer<QueryWizardWindow> wizard = b->findChild<QueryWizardWindow*>();
    QVERIFY(wizard);
    // The wizard edits the query in use.
    click(wizard->manualButton());
    QCOMPARE(wizard->manualEdit()->toPlainText(), QStringLiteral("URL:Category = \"sport\""));
    click(wizard->cancelButton());
    // The wizard goes through the event loop, so its end has to be waited for before the browse is
    // examined.
    QTRY_VERIFY(!wizard);
    QVERIFY(!b->dynamicFilterBox()->isChecked());
    QVERIFY(navigationEnabled(*b));
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
}

// The switch is remembered between browses, the query is not. The next browse opens with the
// filter on and nothing to filter by, so it lists everything and keeps Reset and the arrows off.
void tst_LocationsBrowse::filterStatusCarriedToTheNextBrowse()
{
    LocationsBrowse* first = m_f->open();
    QVERIFY(first);
    QVERIFY(!first->dynamicFilterBox()->isChecked());
    click(first->dynamicFilterBox());
    // With no query there are no matches to move among, whichever way the filter is set.
    QVERIFY(!navigationEnabled(*first));
    BrowseFixture::close(first);
    // Read from the settings file after closing, so the state has to have been written by then.
    QCOMPARE(
        IniFile(m_f->settingsPath()).value(QStringLiteral("BrowseZENDRL"), QStringLiteral("QwFilterStatus")),
        QStringLiteral("1"));

    LocationsBrowse* next = m_f->open();
    QVERIFY(next);
    QVERIFY(next->dynamicFilterBox()->isChecked());
    QCOMPARE(next->state().queryText(), QString());
    QCOMPARE(listed(*next), QStringLiteral("ABCDEM"));
    QVERIFY(!navigationEnabled(*next));
    QVERIFY(!next->resetButton()->isEnabled());
}

void tst_LocationsBrowse::changeNoticeReadsTheListAgain()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    OpenBrowses& open = m_f->data.store->openBrowses();
    // A browse is registered under its number for as long as it is open.
    QVERIFY(open.contains(b->browseNumber()));
    m_f->data.store->undo().setRecording(true);
    QVERIFY(m_f->data.addLocation(QStringLiteral("http://aardvark.example/"), QStringLiteral("News"),
                                  QStringLiteral("aardvark"), 1));
    // The notice comes from the event loop, after the commit.
    QVERIFY(!BrowseFixture::locations(*b).contains(QStringLiteral("http://aardvark.example/")));
    // The new location has no letter, so its whole address appears, and its description "aardvark"
    // puts it in front of A.
    QTRY_COMPARE(listed(*b), QStringLiteral("http://aardvark.example/ABCDEM"));
    // Kept in a variable because the browse must not be asked for its number after it has been
    // closed.
    const qint32 number = b->browseNumber();
    BrowseFixture::close(b);
    QVERIFY(!open.contains(number));
}

// Tab, query, filter and heading order belong to one window. Each browse is given a different
// setting, and both have to keep theirs through a notice that makes them read their lists again.
void tst_LocationsBrowse::twoBrowsesKeepTheirOwnState()
{
    LocationsBrowse* one = m_f->open();
    LocationsBrowse* two = m_f->open();
    QVERIFY(one && two);
    QVERIFY(one->browseNumber() != two->browseNumber());
    one->setTab(BrowseTab::Rating);
    confirmQuery(*one, QStringLiteral("URL:Rating > 5"));
    clickHeading(*two, LocationColumns::Location);
    // The Rating tab's order BDCAEMN narrowed to ratings above 5, which leaves its first three.
    QCOMPARE(listed(*one), QStringLiteral("BDC"));
    QCOMPARE(listed(*two), QStringLiteral("CADBMEN"));
    QCOMPARE(two->state().queryText(), QString());
    QVERIFY(!two->dynamicFilterBox()->isChecked());
    // Published and then delivered by hand, so both browses have dealt with the notice before the
    // next line and no waiting is needed.
    m_f->data.store->changes().publish(CatalogueChange::manyChanged(false));
    m_f->data.store->changes().deliver();
    QCOMPARE(listed(*one), QStringLiteral("BDC"));
    QCOMPARE(listed(*two), QStringLiteral("CADBMEN"));
}

// Supplies main() with an application object for the widgets. The moc file follows because the
// test class is declared in this source file and not in a header.
QTEST_MAIN(tst_LocationsBrowse)
#include "tst_LocationsBrowse.moc"
