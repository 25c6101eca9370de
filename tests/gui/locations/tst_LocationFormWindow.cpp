/*
 * Drives LocationFormWindow through its real widgets and checks three outcomes: what the form
 * answers its caller, which message numbers it shows, and what ends up in the Locations file.
 * init() builds a fixture with five categories, a test seeds locations where it needs them, and
 * openForm() creates the form with a spy on locationFinished before starting it. Steps then type,
 * click or close as a user would, while answer() and answered() read the spy and the fixture reads
 * back the stored record. The form works on the fixture's store, window positions and caller, so
 * cleanup() has to delete it before the fixture.
 */
#include "engine/categories/CategoryEdit.h"
#include "engine/lists/PagedListModel.h"
#include "FormsFixture.h"
#include "gui/common/WindowMnemonics.h"
#include "gui/locations/LocationFormWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

using namespace zendrel;

// The data tables carry the action as a column, and addColumn and QFETCH pass values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(zendrel::FormAction)

namespace {

// What the form has answered its caller.
enum class Answer
{
    // locationFinished has not been emitted: the form is still waiting for the user.
    NotYet,
    // The signal came with a record, the one saved or deleted.
    Location,
    // The signal came with an empty optional: the user left without saving, or declined the
    // delete.
    NoLocation
};

} // namespace

// One form at a time is under test. The three members are rebuilt between tests, and openForm()
// replaces the form and the spy together, so the answers read always belong to the form opened
// last.
class tst_LocationFormWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FormsFixture> f;
    // A QPointer, because a form can be destroyed by its own closing. It then reads as null, which
    // lets tests ask whether the form is still there and lets cleanup() delete it without
    // checking.
    QPointer<LocationFormWindow> form;
    // Holds the emissions of locationFinished for the form in hand; answer() is undefined before
    // the first openForm(), which creates it.
    std::unique_ptr<QSignalSpy> finished;

    // Opens a form the way a caller does and returns when it is ready for keys. An insert can
    // leave out the record; change and delete pass the one read from the store. For Delete the
    // question has already been asked and answered by the time this returns.
    void openForm(FormAction action, const LocationRecord& record = {})
    {
        form = new LocationFormWindow(*f->store, f->positions, action, record, &f->caller);
        // The spy has to listen before start(): a delete answers from within start(), and an
        // emission that came earlier than the spy would be lost.
        finished = std::make_unique<QSignalSpy>(form.data(), &LocationFormWindow::locationFinished);
        form->start();
        // A delete shows no window, so waiting for an active one would time out and fail. The
        // other actions need the active window, since focus changes and key presses depend on it.
        if (action != FormAction::Delete)
            QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // Types into a field and leaves it for the next one, as the user accepts a field.
    void typeAndLeave(QWidget* field, const QString& text, QWidget* next)
    {
        // The keys go in at the cursor and do not replace what is there, so tests that type over a
        // filled field clear it first. Moving the focus to the next widget is what makes the form
        // treat the field as accepted.
        field->setFocus();
        QTest::keyClicks(field, text);
        next->setFocus();
    }
    // Writes straight into the edit line, with no key events and no change of focus. The
    // completion while typing and the check on leaving the field are thereby bypassed, and OK is
    // the first to judge the text.
    void setCategory(const QString& text) { form->categoryBox()->lineEdit()->setText(text); }
    Answer answer() const
    {
        // The empty spy has to be ruled out first, because answered() gives nullopt both before
        // any answer and for an answer without a location.
        if (finished->isEmpty())
            return Answer::NotYet;
        return answered() ? Answer::Location : Answer::NoLocation;
    }
    std::optional<LocationRecord> answered() const
    {
        // The first argument of the first emission is the answer. Callers that dereference the
        // result compare answer() with Answer::Location beforehand.
        return finished->isEmpty() ? std::nullopt
                                   : finished->first().first().value<std::optional<LocationRecord>>();
    }

private slots:
    void init();
    void cleanup();
    void keywordIsProposedOnInsertOnly_data();
    void keywordIsProposedOnInsertOnly();
    void categoryListLeavesOutTheReservedCategories();
    void categoryInOtherLetterCaseIsStoredAsTyped();
    void categoryPickedOrTypedStays_data();
    void categoryPickedOrTypedStays();
    void unknownCategoryIsRefused_data();
    void unknownCategoryIsRefused();
    void duplicateLocationKeepsTheFormOpen_data();
    void duplicateLocationKeepsTheFormOpen();
    void changeWritesBackAndLeavesTheCallersCategory();
    void ratingAboveTenIsKeptUnlessChanged();
    void closingAChangedFormAsksFirst_data();
    void closingAChangedFormAsksFirst();
    void deleteAsksAndShowsNoWindow_data();
    void deleteAsksAndShowsNoWindow();
    void destroyedWhileVisibleLeavesNothingBehind();
    void tagsAreShownEditedAndStoredInTheirOneForm_data();
    void tagsAreShownEditedAndStoredInTheirOneForm();
    void tagsTypedOtherwiseButAlikeAreNoChange();
    void fullTagsAreShownWholeAndNoMoreCanBeTyped();
    void everyLetterReachesOneControl();
};

void tst_LocationFormWindow::init()
{
    f = std::make_unique<test::FormsFixture>();
    // Added out of alphabetical order, and with two names that begin with an underscore, so that
    // the list test can see both the sorting and the leaving out. News, Science and Sport are the
    // ones a user can pick.
    for (const char* name : {"Sport", "News", "_before ALL", "_After All", "Science"})
        QVERIFY(f->addCategory(QString::fromLatin1(name)));
}

void tst_LocationFormWindow::cleanup()
{
    // The order matters: the form was given references into the fixture and has to go while they
    // are valid. Deleting a null pointer does nothing, which covers tests whose form has already
    // gone.
    delete form;
    finished.reset();
    f.reset();
}

// The rows give the rule for the proposal: the text before "://" cut to ten characters, "mailto:"
// with its colon, or "?" when neither fits.
void tst_LocationFormWindow::keywordIsProposedOnInsertOnly_data()
{
    QTest::addColumn<FormAction>("action");
    QTest::addColumn<QString>("typedKeyword"); // typed before the location
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("http") << FormAction::Insert << QString() << "http://example.com/"
                          << "http";
    QTest::newRow("ftp") << FormAction::Insert << QString() << "ftp://files.example.com/"
                         << "ftp";
    // An address without "://" that still gets a keyword of its own, and the colon stays part of
    // it.
    QTest::newRow("mailto") << FormAction::Insert << QString() << "mailto:me@example.com"
                            << "mailto:";
    // No scheme to take, so the keyword becomes a question mark and does not stay blank.
    QTest::newRow("www without scheme") << FormAction::Insert << QString() << "www.example.com"
                                        << "?";
    // The scheme has fourteen letters, a to n; the first ten, a to j, are kept.
    QTest::newRow("long scheme cut to ten") << FormAction::Insert << QString() << "abcdefghijklmn://x"
                                            << "abcdefghij";
    // "MAILTO:" is not taken for "mailto:" and holds no "://" either, so it falls through to the
    // question mark.
    QTest::newRow("scheme letter case counts") << FormAction::Insert << QString() << "MAILTO:me"
                                               << "?";
    QTest::newRow("typed keyword kept") << FormAction::Insert << "mine"
                                        << "http://example.com/"
                                        << "mine";
    // A blank keyword on an existing location may be what the user wants, so editing its address
    // must not fill it in.
    QTest::newRow("change keeps blank keyword") << FormAction::Change << QString() << "http://example.com/"
                                                << "";
}

// Checks the keyword at three points: in the field right after the location is left, in the record
// answered, and in the record stored.
void tst_LocationFormWindow::keywordIsProposedOnInsertOnly()
{
    QFETCH(FormAction, action);
    QFETCH(QString, typedKeyword);
    QFETCH(QString, location);
    QFETCH(QString, keyword);
    LocationRecord record;
    // A change needs a location that exists. This one is added without a keyword, so anything that
    // appears in the keyword field later was put there by the form.
    if (action == FormAction::Change) {
        QVERIFY(f->addLocation(QStringLiteral("gopher-less"), QStringLiteral("News"), QStringLiteral("old")));
        const std::optional<LocationRecord> read = f->readLocation(QStringLiteral("gopher-less"));
        QVERIFY(read);
        record = *read;
    }
    openForm(action, record);
    QCOMPARE(form->windowTitle(), action == FormAction::Insert ? QStringLiteral("Adding Location")
                                                               : QStringLiteral("Changing Location"));
    // The keyword is typed before the location because the proposal is made when the location
    // field is left; typed afterwards, it would show nothing about being kept.
    if (!typedKeyword.isEmpty())
        typeAndLeave(form->keywordEntry(), typedKeyword, form->locationEntry());
    // On a change the field already holds "gopher-less", and the typed address would otherwise be
    // joined to it.
    form->locationEntry()->clear();
    typeAndLeave(form->locationEntry(), location, form->descriptionEntry());
    // Compared before OK is pressed, so the proposal has to come from leaving the location field
    // and not from saving.
    QCOMPARE(form->keywordEntry()->text(), keyword);

    setCategory(QStringLiteral("News"));
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->location, location);
    QCOMPARE(answered()->keyword, keyword);
    // Looked up under the new address: on a change the record has moved from "gopher-less" to the
    // typed location.
    const std::optional<LocationRecord> saved = f->stored(location);
    QVERIFY(saved);
    QCOMPARE(saved->keyword, keyword);
    // A form closed with OK also has to have left its window geometry under its procedure name,
    // for the next opening to restore.
    QVERIFY(f->positions.restore(QString::fromLatin1(LocationFormWindow::kProcedure)).geometry.has_value());
}

// Covers both ways the reserved names could reach the user: as rows of the drop-down list and as
// completions of typed text.
void tst_LocationFormWindow::categoryListLeavesOutTheReservedCategories()
{
    openForm(FormAction::Insert);
    // Read through the combo box's own model, so the check sees the rows the user is offered and
    // not the Categories file.
    QAbstractItemModel* list = form->categoryBox()->model();
    QStringList offered;
    for (int row = 0; row < list->rowCount(); ++row)
        offered << list->index(row, 0).data().toString();
    QCOMPARE(offered, (QStringList{"News", "Science", "Sport"}));
    QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Category"));

    // Typing completes with the first offered category, never with a reserved one.
    QLineEdit* edit = form->categoryBox()->lineEdit();
    // With "s", both Science and Sport match and the first in list order wins. The typed letter
    // keeps its case, giving "science", and the completed "cience" is selected so that the next
    // key replaces it.
    form->categoryBox()->setFocus();
    QTest::keyClicks(form->categoryBox(), QStringLiteral("s"));
    QCOMPARE(edit->text(), QStringLiteral("science"));
    QCOMPARE(edit->selectedText(), QStringLiteral("cience"));
    // The "p" replaces the selected "cience", leaving "sp", which only Sport matches.
    QTest::keyClicks(form->categoryBox(), QStringLiteral("p"));
    QCOMPARE(edit->text(), QStringLiteral("sport"));
    // Backspace removes the selected "ort" and must not complete again at once, or the user could
    // never shorten the text.
    QTest::keyClick(form->categoryBox(), Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("sp"));
    edit->clear();
    // Both reserved names begin with an underscore, so a completer that knew them would add to
    // this text.
    QTest::keyClicks(form->categoryBox(), QStringLiteral("_"));
    QCOMPARE(edit->text(), QStringLiteral("_"));
}

// The check against the Categories file ignores letter case, but the location keeps the spelling
// the user typed: News is on file, NEWS is stored.
void tst_LocationFormWindow::categoryInOtherLetterCaseIsStoredAsTyped()
{
    openForm(FormAction::Insert);
    typeAndLeave(form->locationEntry(), QStringLiteral("http://example.com/"), form->categoryBox());
    QTest::keyClicks(form->categoryBox(), QStringLiteral("NEWS"));
    // Leaving the field runs the category check; the empty message list on the next line shows
    // that NEWS passed it.
    form->ratingBox()->setFocus();
    QCOMPARE(f->shownNumbers(), std::vector<int>{});
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->category, QStringLiteral("NEWS"));
    QCOMPARE(f->stored(QStringLiteral("http://example.com/"))->category, QStringLiteral("NEWS"));
}

// The ways of filling the category field that a user takes; each leaves the name in the field, shows
// no message, and OK stores it.
enum class CategoryEntry
{
    PickFromList,
    // Steps through the list with the popup closed.
    ArrowKey,
    TypeAndTab,
    TypeOtherCaseAndTab,
    // The field is visited but not edited, which must not count as a new or an unknown category.
    TabThroughOnChange
};

// Science is the second row of the list News, Science, Sport, so picking it shows that the chosen
// row is used and not simply the first.
void tst_LocationFormWindow::categoryPickedOrTypedStays_data()
{
    QTest::addColumn<CategoryEntry>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("picked from the list") << CategoryEntry::PickFromList << "Science";
    QTest::newRow("arrow key down the list") << CategoryEntry::ArrowKey << "Science";
    QTest::newRow("typed in stored case, Tab") << CategoryEntry::TypeAndTab << "Sport";
    // The expected text stays in lower case: neither the completion nor leaving the field may turn
    // it into the stored "Sport".
    QTest::newRow("typed in other case, Tab") << CategoryEntry::TypeOtherCaseAndTab << "sport";
    QTest::newRow("change, Tab through untouched") << CategoryEntry::TabThroughOnChange << "News";
}

// Fills the field in one of five ways, then puts all of them through the same steps: the text
// holds before and after Tab, no message appears, and OK stores it.
void tst_LocationFormWindow::categoryPickedOrTypedStays()
{
    QFETCH(CategoryEntry, entry);
    QFETCH(QString, expected);
    const QString location = QStringLiteral("http://example.com/");
    // Only this row starts from a stored location; the others insert one and need its address
    // typed first.
    if (entry == CategoryEntry::TabThroughOnChange) {
        QVERIFY(f->addLocation(location, QStringLiteral("News"), QStringLiteral("old")));
        const std::optional<LocationRecord> read = f->readLocation(location);
        QVERIFY(read);
        openForm(FormAction::Change, *read);
    } else {
        openForm(FormAction::Insert);
        typeAndLeave(form->locationEntry(), location, form->categoryBox());
    }
    QComboBox* box = form->categoryBox();
    box->setFocus();
    switch (entry) {
    case CategoryEntry::PickFromList: {
        // The popup opens and closes through the event loop, hence the waits on its visibility
        // before and after the choice.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        // Setting the current index merely highlights row 1 in the popup; Return is what commits
        // it to the field.
        list->setCurrentIndex(box->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        break;
    }
    case CategoryEntry::ArrowKey:
        // With nothing chosen yet, the first press lands on News and the second on Science.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        break;
    case CategoryEntry::TypeAndTab:
        QTest::keyClicks(box, QStringLiteral("Sport"));
        break;
    case CategoryEntry::TypeOtherCaseAndTab:
        QTest::keyClicks(box, QStringLiteral("sport"));
        break;
    case CategoryEntry::TabThroughOnChange:
        break;
    }
    QCOMPARE(box->lineEdit()->text(), expected);
    // Sent to the widget that has the focus, so the field is left by the real Tab handling and not
    // by a setFocus() call.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    // Compared a second time because leaving the field is another moment at which its text could
    // be rewritten, for example to the stored letter case.
    QCOMPARE(box->lineEdit()->text(), expected);
    QCOMPARE(f->shownNumbers(), std::vector<int>{});
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(f->stored(location)->category, expected);
}

// The same refusal is expected by both routes, on leaving the field and on OK. A blank category
// counts as not found as well.
void tst_LocationFormWindow::unknownCategoryIsRefused_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("leaveField");
    QTest::addColumn<int>("tab"); // the tab showing when OK is pressed
    QTest::newRow("on leaving the field") << "Nowhere" << true << 0;
    QTest::newRow("on OK") << "Nowhere" << false << 0;
    QTest::newRow("on OK from the Site Info tab") << "Nowhere" << false << 1;
    QTest::newRow("blank on OK") << "" << false << 0;
}

// After the refusal the form must be still open and unanswered, with the user back in the category
// field and nothing written.
void tst_LocationFormWindow::unknownCategoryIsRefused()
{
    QFETCH(QString, category);
    QFETCH(bool, leaveField);
    QFETCH(int, tab);
    openForm(FormAction::Insert);
    // In the first route the name is typed and the field left, without OK. In the second the focus
    // stays on the description while the text is set, so the check has to come from OK.
    if (leaveField) {
        typeAndLeave(form->locationEntry(), QStringLiteral("http://example.com/"), form->categoryBox());
        QTest::keyClicks(form->categoryBox(), category);
        form->ratingBox()->setFocus();
    } else {
        typeAndLeave(form->locationEntry(), QStringLiteral("http://example.com/"), form->descriptionEntry());
        setCategory(category);
        // On tab 1 the category field is out of sight, so the refusal has to bring tab 0 back
        // before it can give the field the focus.
        form->sheet()->setCurrentIndex(tab);
        form->okButton()->click();
    }
    // Exactly one message: the focus moving back to the category must not set off the check a
    // second time.
    QCOMPARE(f->shownNumbers(), std::vector<int>{14});
    QCOMPARE(f->messages.shown().back().caption, QStringLiteral("Field contents error"));
    QCOMPARE(f->messages.shown().back().text,
             QStringLiteral("The value of URL:Category must be found in the Categories file."));
    QVERIFY(form->isVisible());
    QVERIFY(finished->isEmpty());
    QCOMPARE(form->sheet()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), form->categoryBox());
    // The refused insert must leave the Locations file empty, as it was at the start.
    QCOMPARE(f->count(f->store->locations().fileManager()), 0);
}

// Both actions write the location key, so both can run into one that is taken.
void tst_LocationFormWindow::duplicateLocationKeepsTheFormOpen_data()
{
    QTest::addColumn<FormAction>("action");
    QTest::newRow("insert") << FormAction::Insert;
    QTest::newRow("change") << FormAction::Change;
}

// The location is a unique key compared without regard to letter case. The form must survive the
// refused save with its fields usable, so that a second OK can succeed.
void tst_LocationFormWindow::duplicateLocationKeepsTheFormOpen()
{
    QFETCH(FormAction, action);
    // The mixed case here and the capitals typed later differ as text but are the same key.
    QVERIFY(f->addLocation(QStringLiteral("http://Example.com/"), QStringLiteral("News"),
                           QStringLiteral("first")));
    QVERIFY(f->addLocation(QStringLiteral("http://other.com/"), QStringLiteral("News"),
                           QStringLiteral("second")));
    LocationRecord record;
    if (action == FormAction::Change) {
        const std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://other.com/"));
        QVERIFY(read);
        record = *read;
    }
    openForm(action, record);
    form->locationEntry()->setText(QStringLiteral("HTTP://EXAMPLE.COM/"));
    setCategory(QStringLiteral("News"));
    form->okButton()->click();
    QCOMPARE(f->shownNumbers(), std::vector<int>{13});
    QCOMPARE(f->messages.shown().back().text,
             QStringLiteral("Adding this record creates a duplicate entry for the key: Site Location"));
    QVERIFY(form->isVisible());
    QVERIFY(finished->isEmpty());
    QCOMPARE(f->count(f->store->locations().fileManager()), 2);
    // On a change this is the record being edited, and the failed save must not have altered it.
    QCOMPARE(f->stored(QStringLiteral("http://other.com/"))->description, QStringLiteral("second"));

    // Corrected, the same form saves.
    form->locationEntry()->setText(QStringLiteral("http://third.com/"));
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->location, QStringLiteral("http://third.com/"));
    // Starting from two locations, the insert adds a third, while the change rewrites its own
    // record and leaves two.
    QCOMPARE(f->count(f->store->locations().fileManager()), action == FormAction::Insert ? 3 : 2);
}

// The form goes with its caller while the user is typing in it: the focus leaves its fields as its
// widgets are destroyed, and none of that may reach the form's own part, already gone.
void tst_LocationFormWindow::destroyedWhileVisibleLeavesNothingBehind()
{
    // The stored description "old" is what the last check looks for, to show that the unsaved
    // typing was dropped.
    QVERIFY(
        f->addLocation(QStringLiteral("http://example.com/"), QStringLiteral("News"), QStringLiteral("old")));
    QVERIFY(f->fetchCategory(QStringLiteral("Sport")));
    const std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    openForm(FormAction::Change, *read);
    // The caller is disabled while the form is open, and has to be usable again however the form
    // ends, including by destruction.
    QVERIFY(!f->caller.isEnabled());
    // Leaves an edited description and then a half-typed category with the focus, so that the
    // destruction meets pending changes and a field that is checked on leaving.
    typeAndLeave(form->descriptionEntry(), QStringLiteral(" and new"), form->categoryBox());
    QTest::keyClicks(form->categoryBox()->lineEdit(), QStringLiteral("Sci"));
    QCOMPARE(QApplication::focusWidget(), form->categoryBox());

    // Deleted directly, without close(), so neither the question about unsaved changes nor an
    // answer to the caller is due. The spy outlives the form and can still be read.
    delete form;
    QVERIFY(finished->isEmpty());
    QVERIFY(f->caller.isEnabled());
    QVERIFY(f->messages.shown().empty());
    QCOMPARE(f->stored(QStringLiteral("http://example.com/"))->description, QStringLiteral("old"));
}

// Two things are at stake: each edited field is written back while the keyword stays as it was,
// and the form's own category lookup does not disturb an edit of another category already under
// way.
void tst_LocationFormWindow::changeWritesBackAndLeavesTheCallersCategory()
{
    QVERIFY(f->addLocation(QStringLiteral("http://example.com/"), QStringLiteral("News"),
                           QStringLiteral("old"), 4, QStringLiteral("web")));
    // A category form open on Sport calls the location form, as the category form's locations do.
    const std::optional<CategoryRecord> sport = f->fetchCategory(QStringLiteral("Sport"));
    QVERIFY(sport);
    // Set up before the location form opens, so that the form's lookup of Science happens between
    // the start of this edit and its save.
    CategoryEdit callersCategory(*f->store, FormAction::Change, *sport);
    callersCategory.prime();
    std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    // Put into the record in memory and not into the store. The box can show it only if the form
    // fills its fields from the record it is given.
    read->siteInfo = QStringLiteral("notes");

    openForm(FormAction::Change, *read);
    QCOMPARE(form->descriptionEntry()->text(), QStringLiteral("old"));
    QCOMPARE(form->categoryBox()->currentText(), QStringLiteral("News"));
    QCOMPARE(form->ratingBox()->value(), 4);
    QCOMPARE(form->siteInfoBox()->toPlainText(), QStringLiteral("notes"));
    form->descriptionEntry()->setText(QStringLiteral("new"));
    setCategory(QStringLiteral("Science"));
    form->siteInfoBox()->setPlainText(QStringLiteral("more notes"));
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->description, QStringLiteral("new"));
    QCOMPARE(answered()->siteInfo, QStringLiteral("more notes"));

    const std::optional<LocationRecord> saved = f->stored(QStringLiteral("http://example.com/"));
    QCOMPARE(saved->description, QStringLiteral("new"));
    QCOMPARE(saved->category, QStringLiteral("Science"));
    QCOMPARE(saved->keyword, QStringLiteral("web"));
    QCOMPARE(saved->siteInfo, QStringLiteral("more notes"));
    QCOMPARE(f->count(f->store->locations().fileManager()), 1);
    // The check looked up Science; the category form still writes over Sport, and only over Sport.
    callersCategory.setValues(QStringLiteral("Sports"), QString());
    // Renames Sport to Sports. Had the save followed the category looked up last, Science would
    // have been overwritten and Sport left, which the three lookups below would reveal.
    QCOMPARE(callersCategory.save(), Outcome::Done);
    QVERIFY(f->fetchCategory(QStringLiteral("Sports")));
    QVERIFY(!f->fetchCategory(QStringLiteral("Sport")));
    QVERIFY(f->fetchCategory(QStringLiteral("Science")));
}

// A spin box clamps values to its maximum, so with a plain limit of ten a stored 99 would show as
// 10 and be saved as 10 by an edit of another field.
void tst_LocationFormWindow::ratingAboveTenIsKeptUnlessChanged()
{
    QVERIFY(f->addLocation(QStringLiteral("http://example.com/"), QStringLiteral("News"),
                           QStringLiteral("old"), 99, QStringLiteral("web")));
    std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    openForm(FormAction::Change, *read);
    QCOMPARE(form->ratingBox()->value(), 99);
    form->descriptionEntry()->setText(QStringLiteral("new"));
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->rating, 99);
    QCOMPARE(f->stored(QStringLiteral("http://example.com/"))->rating, 99);
    // The first form has answered; it is removed before a second one opens on the same location.
    delete form;

    // Read again because the first save changed the description, and the form should start from
    // the record as stored now.
    read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    openForm(FormAction::Change, *read);
    form->ratingBox()->setValue(7);
    form->okButton()->click();
    QCOMPARE(f->stored(QStringLiteral("http://example.com/"))->rating, 7);
}

// The answer column is what the message box will be told to reply. In the unchanged rows no
// question is due, so it goes unused.
void tst_LocationFormWindow::closingAChangedFormAsksFirst_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("how");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("unchanged, Cancel") << false << "Cancel" << MessageAnswer::No;
    QTest::newRow("unchanged, close box") << false << "close box" << MessageAnswer::No;
    QTest::newRow("changed, Cancel, No") << true << "Cancel" << MessageAnswer::No;
    QTest::newRow("changed, Cancel, Yes") << true << "Cancel" << MessageAnswer::Yes;
    QTest::newRow("changed, close box, No") << true << "close box" << MessageAnswer::No;
    QTest::newRow("changed, close box, Yes") << true << "close box" << MessageAnswer::Yes;
    QTest::newRow("changed, Escape, Yes") << true << "Escape" << MessageAnswer::Yes;
}

// An unchanged form closes at once; a changed one asks message 8 and closes on Yes only. Whatever
// the way out, nothing is written.
void tst_LocationFormWindow::closingAChangedFormAsksFirst()
{
    QFETCH(bool, change);
    QFETCH(QString, how);
    QFETCH(MessageAnswer, answer);
    QVERIFY(
        f->addLocation(QStringLiteral("http://example.com/"), QStringLiteral("News"), QStringLiteral("old")));
    const std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    openForm(FormAction::Change, *read);
    if (change)
        form->ratingBox()->setValue(9);
    // Queued before the closing step, because the question is asked and answered inside it.
    f->messages.answerNext(answer);
    if (how == QLatin1String("Cancel"))
        form->cancelButton()->click();
    else if (how == QLatin1String("close box"))
        form->close();
    else
        QTest::keyClick(form->descriptionEntry(), Qt::Key_Escape);

    // The whole list is compared, so a question asked twice fails as much as one that is missing.
    QCOMPARE(f->shownNumbers(), change ? std::vector<int>{8} : std::vector<int>{});
    const bool closes = !change || answer == MessageAnswer::Yes;
    // The form may already have been destroyed by closing, so the pointer is tested before its
    // visibility.
    QCOMPARE(form && form->isVisible(), !closes);
    // this-> is needed because QFETCH has declared a local variable named answer that hides the
    // method.
    QCOMPARE(this->answer(), closes ? Answer::NoLocation : Answer::NotYet);
    // The location was added without a rating. The 9 set in the form must not have reached it,
    // even when the user chose to leave.
    QCOMPARE(f->stored(QStringLiteral("http://example.com/"))->rating, 0);
}

void tst_LocationFormWindow::deleteAsksAndShowsNoWindow_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("Yes deletes") << MessageAnswer::Yes;
    QTest::newRow("No keeps") << MessageAnswer::No;
}

// A second location stands beside the one deleted, to show that the delete reaches no further than
// its own record.
void tst_LocationFormWindow::deleteAsksAndShowsNoWindow()
{
    QFETCH(MessageAnswer, answer);
    QVERIFY(f->addLocation(QStringLiteral("http://example.com/"), QStringLiteral("News")));
    QVERIFY(f->addLocation(QStringLiteral("http://other.com/"), QStringLiteral("News")));
    const std::optional<LocationRecord> read = f->readLocation(QStringLiteral("http://example.com/"));
    QVERIFY(read);
    // Must come before openForm(), since start() asks the question without waiting for anything
    // else.
    f->messages.answerNext(answer);
    openForm(FormAction::Delete, *read);
    QCOMPARE(f->shownNumbers(), std::vector<int>{9});
    QCOMPARE(f->messages.shown().back().caption, QStringLiteral("Confirm Delete"));
    // Either state is right at this point: a form that has answered may linger hidden until the
    // event loop destroys it.
    QVERIFY(!form || !form->isVisible());
    const bool deleted = answer == MessageAnswer::Yes;
    // Yes hands back the deleted record, so that the caller knows which one went; No answers
    // without a location.
    QCOMPARE(this->answer(), deleted ? Answer::Location : Answer::NoLocation);
    if (deleted)
        QCOMPARE(answered()->location, QStringLiteral("http://example.com/"));
    QCOMPARE(f->stored(QStringLiteral("http://example.com/")).has_value(), !deleted);
    QVERIFY(f->stored(QStringLiteral("http://other.com/")));
    // The form was never shown and so is never closed by the user; it has to go by itself once
    // events run.
    QTRY_VERIFY(!form);
}

void tst_LocationFormWindow::tagsAreShownEditedAndStoredInTheirOneForm_data()
{
    QTest::addColumn<FormAction>("action");
    QTest::addColumn<QString>("stored"); // the tags of the location changed
    QTest::addColumn<QString>("typed");  // typed over the tags; null: left alone
    QTest::addColumn<QString>("saved");
    // Traced: "Later" is trimmed, "a" is kept, "A" is dropped as the same tag, the blank between
    // the commas disappears, and "daily news" keeps its inner blank.
    QTest::newRow("added: trimmed, duplicates and blanks dropped")
        << FormAction::Insert << QString() << " Later, a,A ,, daily news"
        << "Later,a,daily news";
    // The new spelling "reading" replaces the stored "Reading"; the old letter case is not carried
    // over.
    QTest::newRow("changed: typed over") << FormAction::Change << "Reading,x"
                                         << "reading , y"
                                         << "reading,y";
    QTest::newRow("changed: left alone") << FormAction::Change << "Reading,x" << QString() << "Reading,x";
    QTest::newRow("changed: cleared") << FormAction::Change << "Reading,x"
                                      << ""
                                      << "";
}

// Follows the tags through both of their forms: stored with bare commas, shown with a blank after
// each comma, and brought back to bare commas when saved.
void tst_LocationFormWindow::tagsAreShownEditedAndStoredInTheirOneForm()
{
    QFETCH(FormAction, action);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const QString location = QStringLiteral("http://example.com/");
    LocationRecord record;
    if (action == FormAction::Change) {
        record.location = location;
        record.category = QStringLiteral("News");
        record.tags = stored;
        // Inserted through the file manager with a whole record, which lets the test set the tags.
        QCOMPARE(f->store->locations().fileManager().insert(record, InsertMode::Ordinary), Outcome::Done);
        record = *f->readLocation(location);
    }
    openForm(action, record);
    // Shown with a blank after each comma, for reading and typing.
    QCOMPARE(form->tagsEntry()->text(), QString(stored).replace(QLatin1Char(','), QStringLiteral(", ")));
    if (action == FormAction::Insert) {
        typeAndLeave(form->locationEntry(), location, form->descriptionEntry());
        setCategory(QStringLiteral("News"));
    }
    // Tests for null and not for empty: the row that clears the tags must still go through the
    // clearing step.
    if (!typed.isNull()) {
        form->tagsEntry()->clear();
        typeAndLeave(form->tagsEntry(), typed, form->descriptionEntry());
    }
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    QCOMPARE(answered()->tags, saved);
    QCOMPARE(f->stored(location)->tags, saved);
}

// "a, b" is how the user writes what is stored as "a,b": closing asks nothing.
void tst_LocationFormWindow::tagsTypedOtherwiseButAlikeAreNoChange()
{
    LocationRecord record;
    record.location = QStringLiteral("http://example.com/");
    record.category = QStringLiteral("News");
    record.tags = QStringLiteral("a,b");
    QCOMPARE(f->store->locations().fileManager().insert(record, InsertMode::Ordinary), Outcome::Done);
    openForm(FormAction::Change, *f->readLocation(record.location));
    // Brought to the stored form this is "a,b" again: the blanks go, and "A" repeats "a".
    // Comparing the raw text would see a change and ask about it.
    form->tagsEntry()->setText(QStringLiteral(" a,b, A"));
    form->cancelButton()->click();
    QCOMPARE(f->shownNumbers(), std::vector<int>{});
    QCOMPARE(answer(), Answer::NoLocation);
}

// A full set of tags is shown whole, with its blanks, and no more can be typed than is stored.
void tst_LocationFormWindow::fullTagsAreShownWholeAndNoMoreCanBeTyped()
{
    // Makes tags of three characters, t00, t01 and so on. With its comma each takes four, so a
    // quarter of the width in tags fills the store to within a few characters.
    QStringList many;
    for (int i = 0; i < kTagsWidth / 4; ++i)
        many << QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'));
    LocationRecord record;
    record.location = QStringLiteral("http://example.com/");
    record.category = QStringLiteral("News");
    record.tags = many.join(QLatin1Char(','));
    // Guards the set-up: the tags fit, but five more characters would not. For a width of 40, ten
    // tags would take 39 characters.
    QVERIFY(record.tags.size() < kTagsWidth && record.tags.size() + 5 > kTagsWidth);
    QCOMPARE(f->store->locations().fileManager().insert(record, InsertMode::Ordinary), Outcome::Done);
    openForm(FormAction::Change, *f->readLocation(record.location));
    // The blanks make the shown text longer than the stored one; in the example of 40 it would be
    // 48 characters. A field limited to the stored width would cut the last tags off.
    QCOMPARE(form->tagsEntry()->text(), many.join(QStringLiteral(", ")));
    form->tagsEntry()->setFocus();
    // Puts the cursor at the end with nothing selected, so the keys are added to the tags and do
    // not replace them.
    form->tagsEntry()->end(false);
    QTest::keyClicks(form->tagsEntry(), QStringLiteral(",toolong"));
    form->okButton()->click();
    QCOMPARE(answer(), Answer::Location);
    const QString saved = f->stored(record.location)->tags;
    QVERIFY(saved.size() <= kTagsWidth);
    // The original tags have to survive whole. The added word may be refused or cut short, but it
    // must not be stored in full or push out an earlier tag.
    QVERIFY(saved.startsWith(record.tags));
    QVERIFY(!saved.contains(QLatin1String("toolong")));
}

// Each letter the form shows is one control's; Alt+T takes the keyboard to the tags, which a screen
// reader names.
void tst_LocationFormWindow::everyLetterReachesOneControl()
{
    openForm(FormAction::Insert);
    // At most one, not exactly one, as a letter may be unused. The key's name is passed along so
    // that a failure tells which letter is shared.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        QVERIFY2(WindowMnemonics::controlsFor(*form, key).size() <= 1,
                 qPrintable(QKeySequence(key).toString()));
    QCOMPARE(WindowMnemonics::controlsFor(*form, Qt::Key_T).size(), 1);
    // Goes through the same lookup as the count above, then checks where the keyboard really ends
    // up.
    QVERIFY(WindowMnemonics::activate(*form, Qt::Key_T));
    QCOMPARE(QApplication::focusWidget(), form->tagsEntry());
    QAccessibleInterface* tags = QAccessible::queryAccessibleInterface(form->tagsEntry());
    QVERIFY(tags);
    // The name has to read as plain text, without the mark for the underlined letter.
    QCOMPARE(tags->text(QAccessible::Name), QStringLiteral("Tags"));
}

QTEST_MAIN(tst_LocationFormWindow)
#include "tst_LocationFormWindow.moc"
