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
using zendrel::test::BrowseFixture;

Q_DECLARE_METATYPE(zendrel::BrowseTab)

namespace {

// The sample locations by a letter each: the first letter of their description, N for the one
// without a description.
QString letterOf(const QString& location)
{
    static const QHash<QString, QString> letters{
        {"http://alpha.example/", "A"}, {"https://Beta.example/", "B"}, {"mailto:me@example.org", "M"},
        {"ftp://files.example/", "C"},  {"http://delta.example/", "D"}, {"news:comp.lang", "N"},
        {"Mirror.example/x", "E"}};
    return letters.value(location, location);
}

// The rows held once the list has read what it reads after a reset (the page before the first row).
QString listed(const LocationsBrowse& browse)
{
    QTest::qWait(0);
    QString out;
    for (const QString& l : BrowseFixture::locations(browse))
        out += letterOf(l);
    return out;
}

QString highlightedLetter(const LocationsBrowse& browse)
{
    return letterOf(BrowseFixture::highlighted(browse));
}

void click(QAbstractButton* button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->text() + button->toolTip()));
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickHeading(const LocationsBrowse& browse, int column)
{
    QHeaderView* header = browse.list()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Runs the query wizard from "&Query" and finishes it with `filter` typed by hand.
void confirmQuery(LocationsBrowse& browse, const QString& filter)
{
    click(browse.queryButton());
    QPointer<QueryWizardWindow> wizard = browse.findChild<QueryWizardWindow*>();
    QVERIFY(wizard);
    click(wizard->manualButton());
    wizard->manualEdit()->setPlainText(filter);
    click(wizard->finishButton());
    QTRY_VERIFY(!wizard);
}

bool navigationEnabled(const LocationsBrowse& browse)
{
    for (NavigationDirection d : {NavigationDirection::First, NavigationDirection::Previous,
                                  NavigationDirection::Next, NavigationDirection::Last}) {
        if (browse.navigationButton(d)->isEnabled() !=
            browse.navigationButton(NavigationDirection::First)->isEnabled())
            qFatal("navigation buttons disagree");
    }
    return browse.navigationButton(NavigationDirection::First)->isEnabled();
}

} // namespace

class tst_LocationsBrowse : public QObject
{
    Q_OBJECT

private slots:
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
    void refreshEventReadsTheListAgain();
    void twoBrowsesKeepTheirOwnState();
    void copyAndLaunch();
    void launchingACommandLineAsksFirst();
    void droppedShortcutBecomesALocation();
    void formsOpenFromButtonsAndKeys();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList_data();
    void rowDeletedMeanwhileIsReportedAndLeavesTheList();
    void buttonsOpenTheFormAndThePicker();
    void scrollsThroughALongList();
    void findBoxNarrowsTheList();

private:
    std::unique_ptr<BrowseFixture> m_f;
};

void tst_LocationsBrowse::init()
{
    m_f = std::make_unique<BrowseFixture>();
}

void tst_LocationsBrowse::cleanup()
{
    m_f.reset();
}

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
    QVERIFY(b->dynamicFilterBox()->isCheckable());
    QVERIFY(!b->dynamicFilterBox()->icon().isNull());

    QComboBox* action = b->actionField();
    QStringList entries;
    for (int i = 0; i < action->count(); ++i)
        entries << action->itemText(i);
    QCOMPARE(entries,
             (QStringList{"URL", "Description", "Category", "Keyword", "Rating", "Site Information"}));
    QCOMPARE(action->currentText(), QStringLiteral("URL"));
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
    b->resize(b->size() + QSize(120, 80));
    QTRY_VERIFY(b->list()->width() > listBefore.width() && b->list()->height() > listBefore.height());
}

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
    do {
        if (expected.contains(w) && !chain.contains(w))
            chain << w;
        w = w->nextInFocusChain();
    } while (w != b->list());
    QCOMPARE(chain, expected);
}

void tst_LocationsBrowse::everyTabListsInItsOrder_data()
{
    QTest::addColumn<BrowseTab>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("order");
    QTest::newRow("Description") << BrowseTab::Description << ""
                                 << "ABCDEM";
    QTest::newRow("Location") << BrowseTab::Location << ""
                              << "CADBMEN";
    QTest::newRow("Category") << BrowseTab::Category << "News"
                              << "NADM";
    QTest::newRow("Category without locations") << BrowseTab::Category << "Empty"
                                                << "";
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
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    // The range reads the browse's category as it stands when the list is read.
    b->setCategory(category);
    b->setTab(tab);
    QCOMPARE(listed(*b), order);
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
    QTest::keyClick(b->sheet(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b->tab(), BrowseTab::Location);
    QVERIFY(!b->selectCategoryButton()->isVisible());
    b->setTab(BrowseTab::Description);
    QTest::keyClick(b->list(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b->tab(), BrowseTab::Keyword);
}

void tst_LocationsBrowse::selectCategoryShowsTheChosenCategory()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Category);
    QCOMPARE(listed(*b), QString());
    m_f->forms->pickedCategory = QStringLiteral("Sport");
    QTRY_VERIFY(b->selectCategoryButton()->isVisible());
    click(b->selectCategoryButton());
    QCOMPARE(m_f->forms->calls, QStringList{"Select"});
    QCOMPARE(listed(*b), QStringLiteral("BCE"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    QCOMPARE(b->category(), QStringLiteral("Sport"));
    // Closed without a choice, the picker leaves the tab on its category, read from its start.
    m_f->forms->pickedCategory.reset();
    b->list()->highlightRow(2);
    click(b->selectCategoryButton());
    QCOMPARE(listed(*b), QStringLiteral("BCE"));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
}

void tst_LocationsBrowse::locatorMovesTheHighlight()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Location);
    b->list()->setFocus();
    QTest::keyClick(b->list(), Qt::Key_M);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("M"));
    QTest::keyClick(b->list(), Qt::Key_F, Qt::ShiftModifier);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("C"));
    // Nothing begins with z: the highlight stays.
    QTest::keyClick(b->list(), Qt::Key_Z);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("C"));
    b->setTab(BrowseTab::Rating);
    QTest::keyClick(b->list(), Qt::Key_3);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("E"));
}

void tst_LocationsBrowse::headingClickSortsUntilATabIsChosen()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    clickHeading(*b, LocationColumns::Category);
    QCOMPARE(listed(*b), QStringLiteral("AMDNBCE"));
    QVERIFY(b->list()->horizontalHeader()->isSortIndicatorShown());
    // The locator follows the column ordered by.
    QTest::keyClick(b->list(), Qt::Key_S);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    clickHeading(*b, LocationColumns::Category);
    QCOMPARE(listed(*b), QStringLiteral("ECBNDMA"));
    QCOMPARE(b->list()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeading(*b, LocationColumns::Rating);
    QCOMPARE(listed(*b), QStringLiteral("NMEACBD"));
    // A double click on the headings opens no form.
    QHeaderView* header = b->list()->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QVERIFY(m_f->forms->calls.isEmpty());

    b->setTab(BrowseTab::Keyword);
    QCOMPARE(listed(*b), QStringLiteral("ECADBMN"));
    QVERIFY(!header->isSortIndicatorShown());
}

void tst_LocationsBrowse::columnLayoutRule()
{
    const QString section = QStringLiteral("BrowseZENDRL");
    const QString designed = QStringLiteral("1:107,2:89,3:60,4:25,5:40");
    IniFile ini(m_f->settingsPath());
    // First opening without zndl.INI: the designed layout is shown and recorded.
    LocationsBrowse* first = m_f->open();
    QVERIFY(first);
    QCOMPARE(ini.value(section, QStringLiteral("SRCFOriginal?Browse:1")), designed);
    QCOMPARE(first->enhancer()->layout().toText(), designed);
    QHeaderView* header = first->list()->horizontalHeader();
    const int designedWidth = header->sectionSize(LocationColumns::Location);
    header->resizeSection(LocationColumns::Location, designedWidth * 2);
    header->moveSection(header->visualIndex(LocationColumns::Keyword), 0);
    const QString widened = first->enhancer()->layout().toText();
    QVERIFY(widened.startsWith(QLatin1String("5:40,1:107,2:")));
    BrowseFixture::close(first);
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
    QCOMPARE(ini.value(section, QStringLiteral("SRCF?Browse:1")), designed);
}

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
    QCOMPARE(listed(*b), QStringLiteral("BCDM"));
    QVERIFY(b->resetButton()->isEnabled());
    QVERIFY(!navigationEnabled(*b));

    // Off: everything is listed, and the arrows move among the matches.
    click(b->dynamicFilterBox());
    QVERIFY(!b->dynamicFilterBox()->isChecked());
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QVERIFY(navigationEnabled(*b));
    click(b->navigationButton(NavigationDirection::First));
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
    QCOMPARE(highlightedLetter(*b), QStringLiteral("M"));
    click(b->navigationButton(NavigationDirection::Previous));
    QCOMPARE(highlightedLetter(*b), QStringLiteral("D"));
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
    QVERIFY(b->dynamicFilterBox()->isChecked());
}

void tst_LocationsBrowse::cancelledQueryChangesNothing()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    confirmQuery(*b, QStringLiteral("URL:Category = \"sport\""));
    click(b->dynamicFilterBox());
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));

    click(b->queryButton());
    QPointer<QueryWizardWindow> wizard = b->findChild<QueryWizardWindow*>();
    QVERIFY(wizard);
    // The wizard edits the query in use.
    click(wizard->manualButton());
    QCOMPARE(wizard->manualEdit()->toPlainText(), QStringLiteral("URL:Category = \"sport\""));
    click(wizard->cancelButton());
    QTRY_VERIFY(!wizard);
    QVERIFY(!b->dynamicFilterBox()->isChecked());
    QVERIFY(navigationEnabled(*b));
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
}

void tst_LocationsBrowse::filterStatusCarriedToTheNextBrowse()
{
    LocationsBrowse* first = m_f->open();
    QVERIFY(first);
    QVERIFY(!first->dynamicFilterBox()->isChecked());
    click(first->dynamicFilterBox());
    QVERIFY(!navigationEnabled(*first));
    BrowseFixture::close(first);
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

void tst_LocationsBrowse::refreshEventReadsTheListAgain()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    OpenBrowses& queue = m_f->data.store->globals().openBrowses;
    QVERIFY(queue.contains(b->browseNumber()));
    QVERIFY(m_f->data.addLocation(QStringLiteral("http://aardvark.example/"), QStringLiteral("News"),
                                  QStringLiteral("aardvark"), 1));
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    queue.postRefresh();
    QTRY_COMPARE(listed(*b), QStringLiteral("http://aardvark.example/ABCDEM"));
    const qint32 thread = b->browseNumber();
    BrowseFixture::close(b);
    QVERIFY(!queue.contains(thread));
}

void tst_LocationsBrowse::twoBrowsesKeepTheirOwnState()
{
    LocationsBrowse* one = m_f->open();
    LocationsBrowse* two = m_f->open();
    QVERIFY(one && two);
    QVERIFY(one->browseNumber() != two->browseNumber());
    one->setTab(BrowseTab::Rating);
    confirmQuery(*one, QStringLiteral("URL:Rating > 5"));
    clickHeading(*two, LocationColumns::Location);
    QCOMPARE(listed(*one), QStringLiteral("BDC"));
    QCOMPARE(listed(*two), QStringLiteral("CADBMEN"));
    QCOMPARE(two->state().queryText(), QString());
    QVERIFY(!two->dynamicFilterBox()->isChecked());
    m_f->data.store->globals().openBrowses.postRefresh();
    QTest::qWait(0);
    QCOMPARE(listed(*one), QStringLiteral("BDC"));
    QCOMPARE(listed(*two), QStringLiteral("CADBMEN"));
}

void tst_LocationsBrowse::copyAndLaunch()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Rating);
    QTest::keyClick(b->list(), Qt::Key_Home);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("B"));
    test::DesktopDouble& desktop = m_f->desktop;
    desktop.acceptEverything();

    click(b->copyButton());
    click(b->launchButton());
    b->actionField()->setCurrentText(QStringLiteral("Rating"));
    click(b->copyButton());
    QCOMPARE(desktop.log(), (QStringList{"clipboard https://Beta.example/",
                                         "open https://Beta.example/ |  | ", "cd /start", "clipboard 9"}));
    desktop.clearLog();
    click(b->launchButton());
    QVERIFY(desktop.log().isEmpty());
    QCOMPARE(m_f->data.messages.shown().back().text, QStringLiteral("No program associated with Rating."));
    // Any other text typed acts on the location.
    b->actionField()->setCurrentText(QStringLiteral("whatever"));
    QTest::keyClick(b->list(), Qt::Key_Down);
    click(b->copyButton());
    QCOMPARE(desktop.log(), (QStringList{"clipboard http://delta.example/"}));
}

// A command line taken in by an import is a location like any other; launching it shows the program
// and its arguments first, and No (the default) runs nothing.
void tst_LocationsBrowse::launchingACommandLineAsksFirst()
{
    const QString command = QStringLiteral(R"(sh -c "touch X")");
    QVERIFY(m_f->data.addLocation(command, QStringLiteral("News"), QStringLiteral("imported"), 1));
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    b->setTab(BrowseTab::Location);
    QTest::keyClick(b->list(), Qt::Key_End);
    QCOMPARE(BrowseFixture::highlighted(*b), command);
    test::DesktopDouble& desktop = m_f->desktop;
    desktop.treatAsProgram(QStringLiteral("sh"), QStringLiteral("/usr/bin/sh"));
    desktop.accept(QStringLiteral("sh"));
    const std::size_t before = m_f->data.messages.shown().size();

    click(b->launchButton());
    QCOMPARE(desktop.log(),
             (QStringList{QStringLiteral("open ") + command + QStringLiteral(" |  | "), "cd /start"}));
    QCOMPARE(m_f->data.messages.shown().size(), before + 1);
    const test::ScriptedMessages::Shown& question = m_f->data.messages.shown().back();
    QCOMPARE(question.level, MessageLevel::QuestionDefaultNo);
    QVERIFY2(question.text.contains(QStringLiteral(R"(/usr/bin/sh -c "touch X")")),
             qPrintable(question.text));

    desktop.clearLog();
    m_f->data.messages.answerNext(MessageAnswer::Yes);
    click(b->launchButton());
    QCOMPARE(desktop.log(), (QStringList{QStringLiteral("open ") + command + QStringLiteral(" |  | "),
                                         R"(open sh | -c "touch X" | )", "cd /start"}));
}

void tst_LocationsBrowse::droppedShortcutBecomesALocation()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    const QString folder = m_f->favoritesFolder() + QStringLiteral("/News");
    QVERIFY(QDir().mkpath(folder));
    QFile shortcut(folder + QStringLiteral("/Daily.url"));
    QVERIFY(shortcut.open(QIODevice::WriteOnly));
    shortcut.write("[InternetShortcut]\r\nURL=http://daily.example/\r\n");
    shortcut.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(shortcut.fileName())});
    QWidget* target = b->list()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(m_f->data.countFiledUnder(QStringLiteral("News")), 5);
    // The list shows it the next time it is read.
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    b->setTab(BrowseTab::Location);
    QVERIFY(BrowseFixture::locations(*b).contains(QStringLiteral("http://daily.example/")));

    // A file that is no shortcut is not taken.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(m_f->data.folder.file(QStringLiteral("notes.txt")))});
    QDropEvent ignored(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ignored);
    QCOMPARE(m_f->data.countFiledUnder(QStringLiteral("News")), 5);
}

void tst_LocationsBrowse::formsOpenFromButtonsAndKeys()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QStringList& calls = m_f->forms->calls;
    click(b->insertButton());
    click(b->changeButton());
    QTest::keyClick(b->list(), Qt::Key_Down);
    click(b->deleteButton());
    QTest::keyClick(b->list(), Qt::Key_Insert);
    QTest::keyClick(b->list(), Qt::Key_Delete);
    QTest::keyClick(b->list(), Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(0);
    const int files = int(BrowseFixture::locations(*b).indexOf(QStringLiteral("ftp://files.example/")));
    const QRect row = b->list()->visualRect(b->model()->index(files, 0));
    // A double click: the first click, then the second reported as a double click.
    QTest::mouseClick(b->list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(b->list()->viewport(), Qt::LeftButton, {}, row.center());
    // An insert starts from a blank location; a change or a delete is given the highlighted one.
    QCOMPARE(calls, (QStringList{"Insert ", "Change http://alpha.example/", "Delete https://Beta.example/",
                                 "Insert ", "Delete https://Beta.example/", "Change https://Beta.example/",
                                 "Change ftp://files.example/"}));

    // A location added is highlighted where it stands once the form has answered with it.
    m_f->forms->insertLocation = QStringLiteral("http://dingo.example/");
    click(b->insertButton());
    QCOMPARE(BrowseFixture::highlighted(*b), QStringLiteral("http://dingo.example/"));

    // Nothing listed: nothing to change or delete.
    calls.clear();
    b->setCategory(QStringLiteral("Empty"));
    b->setTab(BrowseTab::Category);
    QVERIFY(!b->changeButton()->isEnabled());
    QVERIFY(!b->deleteButton()->isEnabled());
    QTest::keyClick(b->list(), Qt::Key_Delete);
    QTest::keyClick(b->list(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(calls.isEmpty());
}

void tst_LocationsBrowse::rowDeletedMeanwhileIsReportedAndLeavesTheList_data()
{
    QTest::addColumn<bool>("change"); // else delete
    QTest::newRow("change") << true;
    QTest::newRow("delete") << false;
}

// Another window has deleted the highlighted location: no form opens on its old values.
void tst_LocationsBrowse::rowDeletedMeanwhileIsReportedAndLeavesTheList()
{
    QFETCH(bool, change);
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    const QString gone = BrowseFixture::highlighted(*b);
    QVERIFY(!gone.isEmpty());
    FileManager& file = m_f->data.store->locations().fileManager();
    QVERIFY(file.file()->remove(b->model()->record(b->list()->currentRow())->position).ok());
    m_f->data.messages.clear();

    click(change ? b->changeButton() : b->deleteButton());
    QCOMPARE(m_f->forms->calls, QStringList{});
    QCOMPARE(m_f->data.shownNumbers(), std::vector<int>{1});
    QVERIFY2(m_f->data.messages.shown().front().text.startsWith(
                 QStringLiteral("Error: (Record not found (12)) attempting to access a record from the ")),
             qPrintable(m_f->data.messages.shown().front().text));
    QVERIFY(!BrowseFixture::locations(*b).contains(gone));
    QVERIFY(!BrowseFixture::highlighted(*b).isEmpty());
}

void tst_LocationsBrowse::buttonsOpenTheFormAndThePicker()
{
    WindowPositionStore positions;
    LocationFormWindows windows(*m_f->data.store, positions);
    auto browse = std::make_unique<LocationsBrowse>(
        LocationsBrowseServices{*m_f->data.store, *m_f->queries, windows, m_f->settingsPath(), m_f->desktop,
                                m_f->desktop, m_f->desktop, m_f->desktop, *m_f->favorites});
    browse->show();
    const auto openWindow = [](const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title)
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    click(browse->insertButton());
    QTRY_VERIFY(openWindow(QStringLiteral("Adding Location")));
    openWindow(QStringLiteral("Adding Location"))->close();
    browse->setTab(BrowseTab::Category);
    QTRY_VERIFY(browse->selectCategoryButton()->isVisible());
    click(browse->selectCategoryButton());
    QTRY_VERIFY(openWindow(QStringLiteral("Select Category")));
    openWindow(QStringLiteral("Select Category"))->close();
    QVERIFY(m_f->data.messages.shown().empty());
}

void tst_LocationsBrowse::scrollsThroughALongList()
{
    FileManager& file = m_f->data.store->locations().fileManager();
    QVERIFY(file.ensureOpen());
    const int total = 3 * PagedListModel::kHeldRows;
    {
        EngineTransaction t(m_f->data.store->engine(), 1000);
        for (int i = 0; i < total; ++i)
            QVERIFY(file.file()
                        ->add({QStringLiteral("http://bulk/%1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("zz bulk %1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("Empty"), QVariant(qint64(0)), QString(), QString()},
                              nullptr)
                        .ok());
        QVERIFY(t.commit().ok());
    }
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    PagedListView* list = b->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(BrowseFixture::highlighted(*b),
             QStringLiteral("http://bulk/%1").arg(total - 1, 4, 10, QLatin1Char('0')));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    // Down through the whole list, one row at a time: the list reads on, holding a few pages only.
    int steps = 0;
    while (BrowseFixture::highlighted(*b) !=
           QStringLiteral("http://bulk/%1").arg(total - 1, 4, 10, QLatin1Char('0'))) {
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(b->model()->rowCount() <= PagedListModel::kHeldRows);
        QVERIFY(++steps <= total + 6);
    }
    QCOMPARE(steps, total + 5);
    // And back up by pages to the first row.
    for (int i = 0; i < total && highlightedLetter(*b) != QLatin1String("A"); ++i)
        QTest::keyClick(list, Qt::Key_PageUp);
    QCOMPARE(highlightedLetter(*b), QStringLiteral("A"));
    QVERIFY(b->model()->isAtStart());
}

// The words typed in the find box narrow the list once the typing pauses, in the tab's order and
// beside the query; the status says how many match; Esc gives the list back.
void tst_LocationsBrowse::findBoxNarrowsTheList()
{
    LocationsBrowse* b = m_f->open();
    QVERIFY(b);
    QCOMPARE(listed(*b), QStringLiteral("ABCDEM"));
    QCOMPARE(b->findStatus()->text(), QString());
    b->list()->setFocus();
    QTest::keyClick(b->list(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(b->findBox()->hasFocus());

    int resets = 0;
    connect(b->model(), &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    QTest::keyClicks(b->findBox(), QStringLiteral("news"));
    // Fast typing reads nothing until it pauses, then reads once.
    QCOMPARE(resets, 0);
    QVERIFY(b->findTimer()->isActive());
    QCOMPARE(b->findTimer()->interval(), LocationsBrowse::kFindPauseMs);
    QTRY_COMPARE(listed(*b), QStringLiteral("ADM"));
    QCOMPARE(resets, 1);
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("3 locations match"));

    // The Location tab lists in its own order, the location without a description too.
    b->setTab(BrowseTab::Location);
    QTRY_COMPARE(listed(*b), QStringLiteral("ADMN"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("4 locations match"));

    b->setTab(BrowseTab::Description);
    confirmQuery(*b, QStringLiteral("URL:Rating > 5"));
    QTRY_COMPARE(listed(*b), QStringLiteral("D"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("1 location matches"));

    b->findBox()->setFocus();
    QTest::keyClick(b->findBox(), Qt::Key_Escape);
    QCOMPARE(b->findBox()->text(), QString());
    QCOMPARE(listed(*b), QStringLiteral("BCD"));
    QCOMPARE(b->findStatus()->text(), QString());
    QVERIFY(b->isVisible());

    // An address's parts are words; a word that matches nothing empties the list.
    QTest::keyClicks(b->findBox(), QStringLiteral("beta.exam"));
    QTRY_COMPARE(listed(*b), QStringLiteral("B"));
    b->findBox()->setText(QStringLiteral("zzz"));
    QTRY_COMPARE(b->findStatus()->text(), QStringLiteral("0 locations match"));
    QCOMPARE(listed(*b), QString());
}

QTEST_MAIN(tst_LocationsBrowse)
#include "tst_LocationsBrowse.moc"
