/*
 * Drives the category windows through simulated clicks and keys, then checks both what they show
 * and what the store holds afterwards. A test fills a fresh store, opens the browse, reaches a
 * form through the browse's buttons, and finds that form again among the browse's child windows.
 * Messages do not wait for a user: answers are queued beforehand, and the numbers shown are read
 * back from the fixture. A finished window is hidden first and deleted later, so tests flush
 * deferred deletes before they look for what is left. The plain category form and the memo box are
 * tested on their own, without the browse.
 */
#include "gui/categories/CategoriesBrowse.h"
#include "gui/categories/CategoryFormWindow.h"
#include "gui/categories/FragmentFormWindow.h"
#include "gui/categories/PlainCategoryFormWindow.h"
#include "gui/common/MemoBox.h"
#include "gui/common/PagedListView.h"
#include "gui/locations/CategoryLocationsWindow.h"
#include "gui/locations/LocationFormWindow.h"
#include "gui/locations/LocationFormWindows.h"
#include "platform/WindowPositionStore.h"
#include "support/CategoryData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using namespace zendrel;
using test::StoreFixture;

class tst_CategoryWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees what an earlier one stored.
    void init();
    void cleanup();

    void browseShowsItsTextsAndTheTipTopToBottom();
    void browseListsCategoriesInOrderWithALocator();
    // A slot whose name ends in _data is not a test: Qt Test calls it first to fill the table,
    // then runs the slot of the same name once for each row.
    void refusedNameKeepsTheFormOpen_data();
    void refusedNameKeepsTheFormOpen();
    void renameInTheFormCarriesLocationsAndFragments();
    void deleteFromTheBrowseAfterOneConfirmation_data();
    void deleteFromTheBrowseAfterOneConfirmation();
    void changeOnACategoryDeletedMeanwhile();
    void fragmentFormAddsChangesAndDeletesTheFormsFragments();
    void newCategoryTakesTheFragmentsAddedUnderItsName();
    void newCategoryNotSavedLeavesNoFragments_data();
    void newCategoryNotSavedLeavesNoFragments();
    void locationAddedFromTheFormLeavesTheFormsCategoryToSave();
    void locationsForThisCategoryOnBeforeAll();
    void plainFormHasOnlyTheGeneralTab();
    void memoBoxTakesNoMoreThanTheMemoHolds();

private:
    CategoriesBrowse* openBrowse();
    // Gives nullptr when no such window is visible, so callers check the result before using it.
    // The pointer is not owned and dangles once the finished window has been freed.
    template <class Window> Window* opened() const;
    void select(const QString& category);

    // Declared in the order they build on each other: the forms take the fixture's store and the
    // positions, and the browse takes all three.
    std::unique_ptr<StoreFixture> m_f;
    std::unique_ptr<WindowPositionStore> m_positions;
    std::unique_ptr<LocationFormWindows> m_forms;
    std::unique_ptr<CategoriesBrowse> m_browse;
};

namespace {

// Clicks as a user would. A failed check in a helper returns from the helper only; the calling
// test is marked as failed but runs on, so later checks there may fail as a consequence.
void press(QPushButton* button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Windows that have finished free themselves a moment later.
void freeFinishedWindows()
{
    // Qt holds back deferred deletes until control returns to an event loop, which does not happen
    // in the middle of a test function. Sending them by hand lets the next lookup find only
    // windows that still live. Pointers to a finished window must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the texts from the model and not from the screen, so rows scrolled out of view count too.
QStringList rows(const PagedListView* list, int column = 0)
{
    QStringList out;
    const QAbstractItemModel* m = list->model();
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->index(row, column).data().toString();
    return out;
}

QString highlighted(const PagedListView* list)
{
    // Goes to column 0 of the current row, whichever column the current index is in. No current
    // row gives a null string, which compares equal to an empty one.
    return list->currentIndex().isValid() ? list->currentIndex().siblingAtColumn(0).data().toString()
                                          : QString();
}

void highlight(PagedListView* list, const QString& text)
{
    const QStringList texts = rows(list);
    // The match is exact, letter case included: "news" does not find a row that reads "News".
    const auto row = texts.indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    list->setCurrentIndex(list->model()->index(int(row), 0));
}

QStringList tabTexts(const QTabWidget* sheet)
{
    QStringList out;
    for (int i = 0; i < sheet->count(); ++i)
        out << sheet->tabText(i);
    return out;
}

void typeInto(QLineEdit* entry, const QString& text)
{
    // Selecting first makes the typed keys replace the old text. With an empty text no key is
    // sent, so the old text would stay; this helper cannot clear an entry.
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

} // namespace

void tst_CategoryWindows::init()
{
    m_f = std::make_unique<StoreFixture>();
    // The positions file lies under the fixture's own settings path, so the tests can check which
    // window names were saved without touching a user's settings.
    m_positions =
        std::make_unique<WindowPositionStore>(m_f->folder.settingsPath() + QStringLiteral("/zndl.INI"));
    m_forms = std::make_unique<LocationFormWindows>(*m_f->store, *m_positions);
}

void tst_CategoryWindows::cleanup()
{
    // The order matters: the browse and its child windows work on references to the store and the
    // positions, so they go first, then windows still waiting for their deferred delete, and only
    // then the objects they refer to.
    m_browse.reset();
    freeFinishedWindows();
    m_positions.reset();
    m_f.reset();
}

CategoriesBrowse* tst_CategoryWindows::openBrowse()
{
    // The fixture data has to be in place before this call where a test expects a highlighted
    // first row. The member keeps ownership; the returned pointer lasts until cleanup().
    m_browse = std::make_unique<CategoriesBrowse>(*m_f->store, *m_positions, *m_forms);
    m_browse->show();
    return m_browse.get();
}

// The window of that kind that the browse (or a window it opened) shows now.
template <class Window> Window* tst_CategoryWindows::opened() const
{
    // The search goes down through all levels, so a fragment form whose parent is the category
    // form is found from the browse as well.
    const QList<Window*> all = m_browse->findChildren<Window*>();
    // A window that has finished stays a child until its deferred delete is sent, only hidden.
    // Testing for visibility keeps it from being taken for the open one.
    const auto shown = std::find_if(all.begin(), all.end(), [](Window* w) { return w->isVisible(); });
    return shown == all.end() ? nullptr : *shown;
}

void tst_CategoryWindows::select(const QString& category)
{
    highlight(m_browse->list(), category);
}

void tst_CategoryWindows::browseShowsItsTextsAndTheTipTopToBottom()
{
    CategoriesBrowse* browse = openBrowse();
    QCOMPARE(browse->windowTitle(), QStringLiteral("Browse Categories"));
    QCOMPARE(browse->findChild<QTabWidget*>()->tabText(0), QStringLiteral("Category"));
    QCOMPARE(browse->list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Category"));
    QCOMPARE(browse->list()->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Description"));
    QCOMPARE(browse->list()->statusTip(), QStringLiteral("Browsing Records"));
    QStringList buttons;
    // text() returns the label with its "&", so this comparison pins the shortcut letters too,
    // such as Alt+O for "Cl&ose".
    for (QPushButton* b : {browse->insertButton(), browse->changeButton(), browse->deleteButton(),
                           browse->locationsButton(), browse->closeButton()})
        buttons << b->text();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("&Insert"), QStringLiteral("&Change"), QStringLiteral("&Delete"),
                          QStringLiteral("Locations for this Category"), QStringLiteral("Cl&ose")}));
    // Nothing to change, delete or list in an empty file.
    QVERIFY(browse->insertButton()->isEnabled());
    QVERIFY(!browse->changeButton()->isEnabled());
    QVERIFY(!browse->deleteButton()->isEnabled());
    QVERIFY(!browse->locationsButton()->isEnabled());
    const QList<QLabel*> labels = browse->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("Add, Edit, or Remove URL Categories here.") && l->isVisible();
    }));

    QCOMPARE(browse->tipBox()->title(), QStringLiteral("Tip:"));
    QList<QLabel*> tip = browse->tipBox()->findChildren<QLabel*>();
    // findChildren() follows the order of the child objects, not the layout. Sorting by y gives
    // the order a reader sees, which needs the browse to be shown and laid out already.
    std::sort(tip.begin(), tip.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList lines;
    for (QLabel* l : tip) {
        QVERIFY(l->isVisible());
        lines << l->text();
    }
    QCOMPARE(lines, (QStringList{QStringLiteral("You can optionally add HTML code by hand"),
                                 QStringLiteral("or paste it in from your favorite editor."),
                                 QStringLiteral("HTML code can be positioned before or"),
                                 QStringLiteral("after each category or category title."),
                                 QStringLiteral("In addition, if you add a category called"),
                                 QStringLiteral("\"_Before All\", you can position HTML code"),
                                 QStringLiteral("before anything is output (great for"),
                                 QStringLiteral("backgrounds, sounds, frames, etc.)")}));
    // Escape works "Cl&ose".
    QTest::keyClick(browse->list(), Qt::Key_Escape);
    QVERIFY(!browse->isVisible());
}

void tst_CategoryWindows::browseListsCategoriesInOrderWithALocator()
{
    // Added out of order on purpose, with mixed letter case, so that the expected order can only
    // come from sorting.
    for (const char* name : {"beta", "Alpha", "_Before All", "gamma", "_After All"})
        QVERIFY(m_f->addCategory(QString::fromLatin1(name),
                                 QStringLiteral("about ") + QString::fromLatin1(name)));
    CategoriesBrowse* browse = openBrowse();
    // Letter case does not count, and the underscore names come first. That agrees with comparing
    // in small letters, as "_" is 95 in ASCII and "a" is 97; compared in capitals, where "A" is
    // 65, the underscore names would come last.
    QCOMPARE(rows(browse->list()),
             (QStringList{QStringLiteral("_After All"), QStringLiteral("_Before All"),
                          QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    QCOMPARE(rows(browse->list(), 1).at(3), QStringLiteral("about beta"));
    // Opening a filled browse highlights its first row, and that is what enables the buttons
    // checked as disabled in the empty browse.
    QCOMPARE(highlighted(browse->list()), QStringLiteral("_After All"));
    QVERIFY(browse->changeButton()->isEnabled());

    QTest::keyClick(browse->list(), Qt::Key_G);
    QCOMPARE(highlighted(browse->list()), QStringLiteral("gamma"));
    // The second key starts a new search. Joined to the first it would look for "GA", which no
    // category begins with, and the highlight would stay on gamma. It also stops at "Alpha" and
    // not at "_After All", so the leading underscore counts as part of the name.
    QTest::keyClicks(browse->list(), QStringLiteral("A"));
    QCOMPARE(highlighted(browse->list()), QStringLiteral("Alpha"));
    QTest::keyClick(browse->list(), Qt::Key_X); // no category begins with it
    QCOMPARE(highlighted(browse->list()), QStringLiteral("Alpha"));
}

void tst_CategoryWindows::refusedNameKeepsTheFormOpen_data()
{
    QTest::addColumn<QString>("openedOn"); // empty: "&Insert"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("message");

    // Both typed names differ from the stored "News" only in letter case, so a refusal shows that
    // names are unique with case ignored. Adding and changing report the clash under different
    // message numbers.
    QTest::newRow("added") << QString() << QStringLiteral("Category Will Be Added") << QStringLiteral("NEWS")
                           << 13;
    QTest::newRow("renamed") << QStringLiteral("Sport") << QStringLiteral("Category Will Be Changed")
                             << QStringLiteral("news") << 25;
}

void tst_CategoryWindows::refusedNameKeepsTheFormOpen()
{
    QFETCH(QString, openedOn);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(int, message);
    // As the tests here show, this stores two categories. News has the description "daily", three
    // locations (one of them filed as "NEWS") and two fragments; Sport has one location and one
    // fragment. The totals are four locations and three fragments.
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    if (openedOn.isEmpty()) {
        press(browse->insertButton());
    } else {
        select(openedOn);
        press(browse->changeButton());
    }
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    QVERIFY(!browse->isEnabled() && form->isEnabled()); // modal to the browse
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(tabTexts(form->sheet()),
             (QStringList{QStringLiteral("General"), QStringLiteral("HTML"), QStringLiteral("Locations")}));
    QCOMPARE(form->categoryEntry()->text(), openedOn);
    // The spy is attached before the first OK, so it also proves that a refused save does not
    // report the form as finished.
    QSignalSpy finished(form, &CategoryFormWindow::categoryFinished);

    typeInto(form->categoryEntry(), typed);
    press(form->okButton());
    // The whole list of messages is compared, so a second message for the same refusal would fail
    // here.
    QCOMPARE(m_f->shownNumbers(), std::vector<int>{message});
    QVERIFY(form->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(test::categoryNames(*m_f), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    // A refused rename must not have moved Sport's location either; the store is as it was before
    // OK.
    QCOMPARE(m_f->countFiledUnder(QStringLiteral("Sport")), 1);

    // The same form is used again after the refusal: correcting the name is enough to save.
    typeInto(form->categoryEntry(), QStringLiteral("Weather"));
    form->descriptionBox()->setText(QStringLiteral("rain"));
    press(form->okButton());
    QCOMPARE(finished.count(), 1);
    // The signal carries an optional record: the saved category here, and an empty one when the
    // form is left without saving.
    const auto saved = finished.front().front().value<std::optional<CategoryRecord>>();
    QVERIFY(saved);
    QCOMPARE(saved->category, QStringLiteral("Weather"));
    QCOMPARE(saved->description, QStringLiteral("rain"));
    freeFinishedWindows();
    QVERIFY(!opened<CategoryFormWindow>());
    // The browse moves its highlight to the saved record, whether it was added or renamed.
    QCOMPARE(highlighted(browse->list()), QStringLiteral("Weather"));
    const std::optional<CategoryRecord> weather = m_f->fetchCategory(QStringLiteral("Weather"));
    QVERIFY(weather);
    QCOMPARE(weather->description, QStringLiteral("rain"));
    // Adding makes three of the two categories. Renaming Sport leaves two, so it changed the
    // record and did not add a second one.
    QCOMPARE(test::categoryNames(*m_f).size(), openedOn.isEmpty() ? 3 : 2);
    // The form has saved its position under this name by the time it is finished and freed.
    QVERIFY(m_positions->restore(QStringLiteral("UpdateCategories")).geometry.has_value());
}

void tst_CategoryWindows::renameInTheFormCarriesLocationsAndFragments()
{
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    select(QStringLiteral("News"));
    press(browse->changeButton());
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    QCOMPARE(form->descriptionBox()->text(), QStringLiteral("daily"));
    // The fragments are sorted with letter case ignored: by plain character codes "B" (66) would
    // come before "a" (97). The stored spelling is shown as it is.
    QCOMPARE(rows(form->fragmentList()),
             (QStringList{QStringLiteral("after category"), QStringLiteral("Before Category")}));
    QCOMPARE(form->fragmentList()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Type Of HTML"));
    // The location filed as "NEWS" is one of News's.
    QCOMPARE(rows(form->locationList()),
             (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
    QCOMPARE(rows(form->locationList(), 1).front(), QStringLiteral("http://n1"));

    // Only the name in the form changes here; the checks after OK show that locations and
    // fragments follow it in the store.
    typeInto(form->categoryEntry(), QStringLiteral("Press"));
    press(form->okButton());
    freeFinishedWindows();
    QVERIFY(!opened<CategoryFormWindow>());
    QCOMPARE(rows(browse->list()), (QStringList{QStringLiteral("Press"), QStringLiteral("Sport")}));
    QCOMPARE(highlighted(browse->list()), QStringLiteral("Press"));
    // All three locations move, the one filed as "NEWS" included. A rename that compared names by
    // exact case would leave that one behind and give two.
    QCOMPARE(test::locationsUnder(*m_f, QStringLiteral("Press")).size(), 3);
    QCOMPARE(m_f->countFiledUnder(QStringLiteral("Press")), 3);
    QVERIFY(test::locationsUnder(*m_f, QStringLiteral("News")).isEmpty());
    QCOMPARE(test::fragmentsUnder(*m_f, QStringLiteral("Press")),
             (QStringList{QStringLiteral("Press/after category"), QStringLiteral("Press/Before Category")}));
    // The neighbouring category keeps its own location, so the rename touched only what belonged
    // to News.
    QCOMPARE(test::locationsUnder(*m_f, QStringLiteral("Sport")).size(), 1);
}

void tst_CategoryWindows::deleteFromTheBrowseAfterOneConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_CategoryWindows::deleteFromTheBrowseAfterOneConfirmation()
{
    QFETCH(bool, yes);
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    select(QStringLiteral("News"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled; the test has no chance to answer in between.
    m_f->messages.answerNext(yes ? MessageAnswer::Yes : MessageAnswer::No);

    press(browse->deleteButton());
    QVERIFY(!opened<CategoryFormWindow>());
    // Exactly one message, although locations and fragments go along with the category: they are
    // not asked about separately.
    QCOMPARE(m_f->shownNumbers(), std::vector<int>{9});
    QCOMPARE(m_f->messages.shown().front().caption, QStringLiteral("Confirm Delete"));
    freeFinishedWindows();
    // Unlike opened(), this counts hidden windows too, so no form is left behind after the delete,
    // whatever the answer was.
    QVERIFY(browse->findChildren<CategoryFormWindow*>().isEmpty());
    QCOMPARE(rows(browse->list()), yes ? QStringList{QStringLiteral("Sport")}
                                       : (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    // After Yes the highlight moves to the row that remains; after No it stays where it was.
    QCOMPARE(highlighted(browse->list()), yes ? QStringLiteral("Sport") : QStringLiteral("News"));
    // News owns three of the four locations, so Yes leaves 4 - 3 = 1. The next line does the same
    // for fragments, 3 - 2 = 1. After No both counts are untouched.
    QCOMPARE(m_f->count(m_f->store->locations().fileManager()), yes ? 1 : 4);
    QCOMPARE(m_f->count(m_f->store->fragments().fileManager()), yes ? 1 : 3);
}

void tst_CategoryWindows::changeOnACategoryDeletedMeanwhile()
{
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    select(QStringLiteral("News"));
    // The fetch is needed for its effect: it makes News the current record of the file manager,
    // whose position is used for the removal below.
    QVERIFY(m_f->fetchCategory(QStringLiteral("News")));
    FileManager& categories = m_f->store->categories().fileManager();
    // Removes the record in the file itself, not through the browse, whose highlight is still on
    // News when Change is pressed.
    QVERIFY(categories.file()->remove(categories.current().position).ok());

    press(browse->changeButton());
    QCOMPARE(m_f->shownNumbers(), std::vector<int>{1});
    QVERIFY(m_f->messages.shown().front().text.startsWith(QStringLiteral("Error: (Record not found (12))")));
    // The change ends with the message alone: no form may remain, not even a hidden one, and the
    // list has dropped the missing row.
    freeFinishedWindows();
    QVERIFY(browse->findChildren<CategoryFormWindow*>().isEmpty());
    QCOMPARE(rows(browse->list()), QStringList{QStringLiteral("Sport")});
}

void tst_CategoryWindows::fragmentFormAddsChangesAndDeletesTheFormsFragments()
{
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    select(QStringLiteral("News"));
    press(browse->changeButton());
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    // Page 1 is the HTML tab; it has to be in front for its buttons to be clicked.
    form->sheet()->setCurrentIndex(1);
    press(form->fragmentInsertButton());
    FragmentFormWindow* fragment = opened<FragmentFormWindow>();
    QVERIFY(fragment);
    QVERIFY(!form->isEnabled() && fragment->isEnabled()); // modal to the category form
    QCOMPARE(fragment->parentWidget(), form);
    QCOMPARE(fragment->windowTitle(), QStringLiteral("Adding HTML"));
    QCOMPARE(fragment->findChild<QTabWidget*>()->tabText(0), QStringLiteral("HTML"));
    QCOMPARE(fragment->findChild<QGroupBox*>()->title(), QStringLiteral("Type Of HTML"));
    // The order of these buttons matters to the tests, which pick them by index: 0 is Replace
    // Title, 1 Before Category and 4 After Category.
    QStringList labels;
    for (QRadioButton* choice : fragment->kindButtons())
        labels << choice->text();
    QCOMPARE(labels,
             (QStringList{QStringLiteral("&Replace Title"), QStringLiteral("&Before Category"),
                          QStringLiteral("Before &Category Title"), QStringLiteral("After Category &Title"),
                          QStringLiteral("&After Category")}));
    QVERIFY(fragment->kindButtons()[1]->isChecked());
    QVERIFY(fragment->htmlBox()->text().isEmpty());

    // News has its "After Category" fragment already.
    fragment->kindButtons()[4]->click();
    fragment->htmlBox()->setText(QStringLiteral("<p>again</p>"));
    press(fragment->okButton());
    // The stored fragment reads "after category" and the button "After Category", yet they clash:
    // the key of category and kind ignores letter case too.
    QCOMPARE(m_f->shownNumbers(), std::vector<int>{13});
    QCOMPARE(m_f->messages.shown().back().text,
             QStringLiteral("Adding this record creates a duplicate entry for the key: Category - Add HTML"));
    QVERIFY(fragment->isVisible());

    // Only the kind is changed; the HTML typed before the refusal is still in the form and is
    // stored with it, as the Change form shows further down.
    fragment->kindButtons()[0]->click();
    press(fragment->okButton());
    freeFinishedWindows();
    QVERIFY(!opened<FragmentFormWindow>());
    QCOMPARE(rows(form->fragmentList()),
             (QStringList{QStringLiteral("after category"), QStringLiteral("Before Category"),
                          QStringLiteral("Replace Title")}));
    // The new fragment is highlighted, and the Change and Delete presses that follow rely on this
    // to act on it.
    QCOMPARE(highlighted(form->fragmentList()), QStringLiteral("Replace Title"));
    QCOMPARE(test::fragmentsUnder(*m_f, QStringLiteral("News")).size(), 3);

    press(form->fragmentChangeButton());
    // Looked up again because the first fragment form has been freed; the old pointer must not be
    // reused.
    fragment = opened<FragmentFormWindow>();
    QVERIFY(fragment);
    QCOMPARE(fragment->windowTitle(), QStringLiteral("Changing HTML"));
    QVERIFY(fragment->kindButtons()[0]->isChecked());
    QCOMPARE(fragment->htmlBox()->text(), QStringLiteral("<p>again</p>"));
    press(fragment->cancelButton());
    freeFinishedWindows();

    m_f->messages.answerNext(MessageAnswer::Yes);
    press(form->fragmentDeleteButton());
    QVERIFY(!opened<FragmentFormWindow>());
    QCOMPARE(rows(form->fragmentList()),
             (QStringList{QStringLiteral("after category"), QStringLiteral("Before Category")}));
    // The fixture keeps the messages of the whole test: 13 from the refused duplicate, then 9 from
    // the delete. Cancelling the Change form in between added none.
    QCOMPARE(m_f->shownNumbers(), (std::vector<int>{13, 9}));
    // The category form goes on with its own category.
    press(form->cancelButton());
    QCOMPARE(test::categoryNames(*m_f), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
}

// The lists follow the name as it stands in the form: a fragment added to a new category is filed
// under the name typed so far, and the category saved under that name owns it.
void tst_CategoryWindows::newCategoryTakesTheFragmentsAddedUnderItsName()
{
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    press(browse->insertButton());
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    QVERIFY(rows(form->fragmentList()).isEmpty());
    QVERIFY(!form->fragmentChangeButton()->isEnabled());
    // The name has to be typed before the fragment is added, as the fragment is filed under
    // whatever the entry holds at that moment.
    typeInto(form->categoryEntry(), QStringLiteral("Fresh"));
    form->sheet()->setCurrentIndex(1);
    press(form->fragmentInsertButton());
    FragmentFormWindow* fragment = opened<FragmentFormWindow>();
    QVERIFY(fragment);
    fragment->htmlBox()->setText(QStringLiteral("<hr>"));
    press(fragment->okButton());
    freeFinishedWindows();
    // No kind was picked, so this is the one checked by default in a new fragment form.
    QCOMPARE(rows(form->fragmentList()), QStringList{QStringLiteral("Before Category")});
    QVERIFY(form->fragmentChangeButton()->isEnabled());

    press(form->okButton());
    QCOMPARE(test::categoryNames(*m_f),
             (QStringList{QStringLiteral("Fresh"), QStringLiteral("News"), QStringLiteral("Sport")}));
    // The fragment was stored before its category existed. Saving the category under the same name
    // neither loses nor doubles it.
    QCOMPARE(test::fragmentsUnder(*m_f, QStringLiteral("Fresh")),
             QStringList{QStringLiteral("Fresh/Before Category")});
}

// The ways to leave a category form without saving it. Each one becomes a data row, and the same
// checks apply after each.
enum class LeaveForm
{
    Cancel,
    CloseBox,
    Abandon,
    AfterARefusedOk
};

void tst_CategoryWindows::newCategoryNotSavedLeavesNoFragments_data()
{
    QTest::addColumn<LeaveForm>("leave");
    QTest::newRow("Cancel") << LeaveForm::Cancel;
    QTest::newRow("close box") << LeaveForm::CloseBox;
    QTest::newRow("end of the session") << LeaveForm::Abandon;
    QTest::newRow("Cancel after a refused OK") << LeaveForm::AfterARefusedOk;
}

void tst_CategoryWindows::newCategoryNotSavedLeavesNoFragments()
{
    QFETCH(LeaveForm, leave);
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    press(browse->insertButton());
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    typeInto(form->categoryEntry(), QStringLiteral("Fresh"));
    form->sheet()->setCurrentIndex(1);
    // Two fragments of different kinds, so that a cleanup which removes only one is noticed. The
    // second needs its own kind, since two of the same kind in one category are refused.
    for (const char* html : {"<hr>", "<br>"}) {
        press(form->fragmentInsertButton());
        FragmentFormWindow* fragment = opened<FragmentFormWindow>();
        QVERIFY(fragment);
        if (QString::fromLatin1(html) == QLatin1String("<br>"))
            fragment->kindButtons()[4]->click();
        fragment->htmlBox()->setText(QString::fromLatin1(html));
        press(fragment->okButton());
        freeFinishedWindows();
    }
    QCOMPARE(rows(form->fragmentList()).size(), 2);
    // The fragments are in the store already, although the category is not. That is why leaving
    // the form has to remove them.
    QCOMPARE(test::fragmentsUnder(*m_f, QStringLiteral("Fresh")).size(), 2);

    QSignalSpy finished(form, &CategoryFormWindow::categoryFinished);
    switch (leave) {
    case LeaveForm::Cancel:
        press(form->cancelButton());
        break;
    case LeaveForm::CloseBox:
        form->close();
        break;
    case LeaveForm::Abandon:
        // Works without naming a window: it ends the modal windows that are open, here the
        // category form.
        ModalWindow::abandonAll();
        break;
    case LeaveForm::AfterARefusedOk:
        // The refused name belongs to a saved category with fragments of its own. Cancel must then
        // remove those of the new category and spare those of News.
        typeInto(form->categoryEntry(), QStringLiteral("news"));
        press(form->okButton());
        QCOMPARE(m_f->shownNumbers(), std::vector<int>{13});
        press(form->cancelButton());
        break;
    }
    QCOMPARE(finished.size(), 1);
    // Each way of leaving reports once and with an empty record, so the receiver can tell it from
    // a save.
    QVERIFY(!finished.first().first().value<std::optional<CategoryRecord>>());
    QCOMPARE(test::categoryNames(*m_f), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    QCOMPARE(test::fragmentsUnder(*m_f, QStringLiteral("Fresh")), QStringList{});
    // The total catches what the check on "Fresh" cannot: fragments left under another name would
    // raise it above the three stored at the start, and losing some of News's would lower it.
    QCOMPARE(m_f->count(m_f->store->fragments().fileManager()), 3);
}

// The location form checks its location's category, which reads that category into the Categories
// buffer; the category form then still saves its own category.
void tst_CategoryWindows::locationAddedFromTheFormLeavesTheFormsCategoryToSave()
{
    test::fillNewsAndSport(*m_f);
    CategoriesBrowse* browse = openBrowse();
    select(QStringLiteral("News"));
    press(browse->changeButton());
    CategoryFormWindow* form = opened<CategoryFormWindow>();
    QVERIFY(form);
    // The new name is typed but not saved while the location form is open, so the form has
    // something to lose if its category is replaced underneath.
    typeInto(form->categoryEntry(), QStringLiteral("Press"));
    form->sheet()->setCurrentIndex(2);
    press(form->locationInsertButton());
    LocationFormWindow* location = opened<LocationFormWindow>();
    QVERIFY(location);
    QCOMPARE(location->parentWidget(), form);
    location->locationEntry()->setText(QStringLiteral("http://s2"));
    location->descriptionEntry()->setText(QStringLiteral("second"));
    // A category other than the form's is chosen on purpose; checking it makes Sport the record
    // last read.
    location->categoryBox()->setEditText(QStringLiteral("Sport"));
    press(location->okButton());
    freeFinishedWindows();
    QVERIFY(!opened<LocationFormWindow>());
    QCOMPARE(m_f->countFiledUnder(QStringLiteral("Sport")), 2);
    QCOMPARE(form->categoryEntry()->text(), QStringLiteral("Press"));

    press(form->okButton());
    // OK has renamed News, not Sport. Had it saved whichever category was read last, Sport would
    // be missing here.
    QCOMPARE(test::categoryNames(*m_f), (QStringList{QStringLiteral("Press"), QStringLiteral("Sport")}));
    QCOMPARE(m_f->countFiledUnder(QStringLiteral("Press")), 3);
    QCOMPARE(m_f->countFiledUnder(QStringLiteral("Sport")), 2);
    const std::optional<CategoryRecord> sport = m_f->fetchCategory(QStringLiteral("Sport"));
    QVERIFY(sport);
    // Sport has no description and News has "daily", so text here would mean that the form's
    // fields were written into the wrong record.
    QVERIFY(sport->description.isEmpty());
}

void tst_CategoryWindows::locationsForThisCategoryOnBeforeAll()
{
    test::fillNewsAndSport(*m_f);
    QVERIFY(m_f->addCategory(QStringLiteral("_Before All")));
    CategoriesBrowse* browse = openBrowse();
    // The value is the number of locations expected in that pass. The first pass finds none and
    // stores one at its end, so the second, with the window opened anew, finds one.
    for (const int expected : {0, 1}) {
        select(QStringLiteral("_Before All"));
        press(browse->locationsButton());
        CategoryLocationsWindow* locations = opened<CategoryLocationsWindow>();
        QVERIFY(locations);
        QVERIFY(!browse->isEnabled() && locations->isEnabled()); // modal to the browse
        QCOMPARE(locations->list()->model()->rowCount(), expected);
        press(locations->closeButton());
        freeFinishedWindows();
        QVERIFY(!opened<CategoryLocationsWindow>());
        QCOMPARE(highlighted(browse->list()), QStringLiteral("_Before All"));
        if (expected == 0)
            QVERIFY(m_f->addLocation(QStringLiteral("http://b1"), QStringLiteral("_Before All")));
    }
}

void tst_CategoryWindows::plainFormHasOnlyTheGeneralTab()
{
    // Stands in as the parent; this form needs no browse. It must outlive the form, which is its
    // child.
    QWidget caller;
    caller.show();
    auto* form =
        new PlainCategoryFormWindow(*m_f->store, *m_positions, FormAction::Insert, CategoryRecord{}, &caller);
    // Attached before start(), so a report made while the form opens would be counted as well.
    QSignalSpy finished(form, &PlainCategoryFormWindow::categoryFinished);
    form->start();
    QVERIFY(form->isVisible());
    // Having a parent does not make it part of that widget: it is a window of its own.
    QVERIFY(form->isWindow());
    QCOMPARE(form->windowTitle(), QStringLiteral("Category Will Be Added"));
    QCOMPARE(tabTexts(form->sheet()), QStringList{QStringLiteral("General")});
    typeInto(form->categoryEntry(), QStringLiteral("Imported"));
    press(form->okButton());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<std::optional<CategoryRecord>>()->category,
             QStringLiteral("Imported"));
    QCOMPARE(test::categoryNames(*m_f), QStringList{QStringLiteral("Imported")});
    // This form saves its position under another name than the full category form, so the two do
    // not overwrite each other's place.
    QVERIFY(m_positions->restore(QStringLiteral("UpdateCategoriesNoMDI")).geometry.has_value());
}

void tst_CategoryWindows::memoBoxTakesNoMoreThanTheMemoHolds()
{
    MemoBox box(10, nullptr);
    box.setText(QStringLiteral("abcdefgh"));
    QTextCursor c = box.textCursor();
    c.setPosition(2);
    box.setTextCursor(c);
    box.insertPlainText(QStringLiteral("XYZW")); // only two of them fit
    // The box holds 10 characters and has 8, so of "XYZW" only "XY" goes in, at position 2: "ab" +
    // "XY" + "cdefgh". The new text is cut; the old text is not pushed off the end.
    QCOMPARE(box.text(), QStringLiteral("abXYcdefgh"));
    QTest::keyClicks(&box, QStringLiteral("more"));
    QCOMPARE(box.text(), QStringLiteral("abXYcdefgh"));
}

// The test class is declared in this source file, so the meta-object code for it has to be
// included below; without that the program does not link.
QTEST_MAIN(tst_CategoryWindows)
#include "tst_CategoryWindows.moc"
