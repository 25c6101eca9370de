/*
 * Drives the query wizard and its saved queries window through real clicks and keystrokes, then
 * checks the pages, the messages and the filter text handed back. Each test opens a wizard with a
 * starting filter; openWizard connects the finishing signal to a lambda that stores the outcome in
 * the fixture's members, and the tests read it there. Messages go to a scripted object that
 * records them and supplies the answers, so an expected answer has to be queued before the click
 * that asks the question. The windows delete themselves after closing, so tests hold them in
 * QPointer and wait for the pointer to turn null.
 */
#include "engine/app/QueryBuilderTexts.h"
#include "engine/query/QueryBuilder.h"
#include "gui/query/QueryWizardWindow.h"
#include "support/QueryFixtures.h"
#include "support/ScriptedMessages.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace zendrel;

namespace {

// Compared with the whole message text, so the line break counts as well.
const QString kInvalidQueryText = QStringLiteral(
    "The query you have designed is invalid.\nPlease review your query and correct the problem.");

// A disabled button ignores a click without any sign, so the state is checked first and a failure
// prints the button's text. QVERIFY2 returns from this helper alone: the test is marked as failed,
// but its next statement still runs.
void press(QPushButton* button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The text must match exactly one entry. With none or with duplicates the check fails and the
// current item stays as it was.
void choose(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    list->setCurrentItem(found.front());
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The current query view as lines, indented by depth.
QStringList treeLines(const QTreeWidget* tree)
{
    QStringList out;
    // A lambda cannot name itself, so it receives itself as the first argument. The return type
    // has to be written out because the recursive call comes before the compiler could deduce it.
    auto walk = [&](auto& self, const QTreeWidgetItem* item, int depth) -> void {
        // Two spaces per level: the group row at depth 0 gives "AND", its conditions at depth 1
        // give "  URL:Rating Is Equal To 1".
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            self(self, item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(walk, tree->topLevelItem(i), 0);
    return out;
}

// Searches the whole depth of the tree. The result is null when the text is missing and also when
// it occurs more than once, so a test needs condition texts that are unique in the tree.
QTreeWidgetItem* treeItem(const QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace

class tst_QueryWizardWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so no test sees the windows or saved queries of another.
    void init();
    void cleanup();

    void buildsAnAndQueryThroughThePages();
    void changesAndDeletesElements();
    void invalidManualFilterChangesNothing();
    void cancelChangesNothing();
    void filterThatCannotBeTakenIsReported_data();
    void filterThatCannotBeTakenIsReported();
    void savedQueriesAreInsertedChangedDeletedAndSelected();
    void savedQueryThatNoLongerFitsIsOpenedForCorrection();

private:
    QueryWizardWindow* openWizard(const QString& filter);
    SavedQueriesWindow* openSavedQueries(QueryWizardWindow* wizard);
    void describe(SavedQueriesWindow* saved, QPushButton* button, const QString& description);

    // These three are rebuilt in init. The members below them live as long as the test object and
    // have to be emptied there instead.
    std::unique_ptr<test::TestFolder> m_folder;
    std::unique_ptr<QueryBuilder> m_builder;
    std::unique_ptr<QWidget> m_caller;
    test::ScriptedMessages m_messages;
    QueryFieldList m_fields;
    // Counts the finishing signals of the current test, over all wizards it opens. While it is 0,
    // m_result and m_filter say nothing about this test.
    int m_results = 0;
    QueryWizardResult m_result = QueryWizardResult::Cancelled;
    QString m_filter;
};

void tst_QueryWizardWindow::init()
{
    m_folder = std::make_unique<test::TestFolder>();
    m_builder = std::make_unique<QueryBuilder>();
    QueryBuilderTexts::handTo(m_builder->texts());
    m_caller = std::make_unique<QWidget>();
    m_caller->resize(600, 400);
    m_caller->show();
    m_messages.clear();
    // The list still holds the fields of the previous test, so it is emptied before the same
    // fields are added again.
    m_fields.clear();
    QCOMPARE(m_fields.add(test::locationsQueryFields()), FieldListError::None);
    // Saved queries are kept per procedure. The tests that go to the store directly must use this
    // same name to see what the windows saved.
    m_fields.setProcedure(QStringLiteral("BROWSEZENDRL"));
    m_results = 0;
    m_filter.clear();
}

// Takes things down in the reverse order of init: the window passed to the wizards goes before the
// builder they work on, and the folder goes last.
void tst_QueryWizardWindow::cleanup()
{
    m_caller.reset();
    m_builder.reset();
    m_folder.reset();
}

// Returns a bare pointer to a window that deletes itself when finished, so callers store it in a
// QPointer rather than delete it.
QueryWizardWindow* tst_QueryWizardWindow::openWizard(const QString& filter)
{
    auto* wizard = new QueryWizardWindow(*m_builder, m_fields, m_messages, filter, m_caller.get());
    // Connected before start(), so that a result cannot be missed.
    connect(wizard, &QueryWizardWindow::queryFinished, this,
            [this](QueryWizardResult result, const QString& text) {
                ++m_results;
                m_result = result;
                m_filter = text;
            });
    wizard->start();
    return wizard;
}

// findChild returns the first window of this type, or null if none opened. An earlier saved
// queries window must therefore be gone before this is called again on the same wizard, which is
// why the tests wait for it to vanish.
SavedQueriesWindow* tst_QueryWizardWindow::openSavedQueries(QueryWizardWindow* wizard)
{
    QTest::mouseClick(wizard->savedQueriesButton(), Qt::LeftButton);
    return wizard->findChild<SavedQueriesWindow*>();
}

// Answers the description window that `button` of the saved queries window opens.
void tst_QueryWizardWindow::describe(SavedQueriesWindow* saved, QPushButton* button,
                                     const QString& description)
{
    press(button);
    QPointer<QueryDescriptionWindow> window = saved->findChild<QueryDescriptionWindow*>();
    // The click returns while the description window is still open, so the test can go on to fill
    // it in.
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!saved->isEnabled() && window->isEnabled()); // modal to the saved queries
    // A null description leaves the text as the window shows it, which is what deleting needs. An
    // empty but non-null string would clear it.
    if (!description.isNull()) {
        window->descriptionEdit()->clear();
        QTest::keyClicks(window->descriptionEdit(), description);
    }
    press(window->okButton());
    // Waits with the event loop running until the window is deleted. Otherwise the next call could
    // find this old window instead of the new one.
    QTRY_VERIFY(!window);
}

void tst_QueryWizardWindow::buildsAnAndQueryThroughThePages()
{
    QPointer<QueryWizardWindow> w = openWizard(QString());
    QVERIFY(w->isVisible());
    QVERIFY(!m_caller->isEnabled() && w->isEnabled()); // modal to its caller
    QCOMPARE(w->windowTitle(), QStringLiteral("Query Wizard"));
    QCOMPARE(w->page(), QueryWizardWindow::Page::CurrentQuery);
    // An empty filter is a query without conditions and shows as this single row, so there is
    // nothing to change or delete yet.
    QCOMPARE(treeLines(w->currentQueryView()), QStringList{"All Records"});
    QCOMPARE(w->backButton()->text(), QStringLiteral("< &Back"));
    QCOMPARE(w->nextButton()->text(), QStringLiteral("&Next >"));
    QCOMPARE(w->finishButton()->text(), QStringLiteral("&Finish"));
    QCOMPARE(w->cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(w->andButton()->toolTip(), QStringLiteral("Add a New AND Query Element"));
    QCOMPARE(w->manualButton()->text(), QStringLiteral("&Manual"));
    QVERIFY(!w->changeButton()->isEnabled());
    QVERIFY(!w->deleteButton()->isEnabled());

    // First condition: a text field, compared without regard to letter case.
    press(w->andButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::FieldSelection);
    QCOMPARE(itemTexts(w->conditionPages()->fieldList()),
             (QStringList{"URL:Location", "URL:Description", "URL:Category", "URL:Rating", "URL:Keyword",
                          "URL:Information about site"}));
    choose(w->conditionPages()->fieldList(), QStringLiteral("URL:Category"));
    press(w->nextButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::OperationSelection);
    QCOMPARE(
        itemTexts(w->conditionPages()->operationList()),
        (QStringList{"Is Equal To", "Is NOT Equal To", "Is Greater Than", "Is Less Than",
                     "Is Greater Than or Equal To", "Is Less Than or Equal To", "Begins With",
                     "Does NOT Begin With", "Contains", "Does NOT Contain", "Is Checked", "Is NOT Checked"}));
    choose(w->conditionPages()->operationList(), QStringLiteral("Contains"));
    press(w->nextButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::ValueEntry);
    QVERIFY(w->conditionPages()->caseSensitiveBox()->isEnabled());
    QVERIFY(!w->conditionPages()->absoluteValuesBox()->isEnabled());
    QTest::keyClicks(w->conditionPages()->constantEdit(), QStringLiteral("linux"));
    press(w->nextButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::CurrentQuery);
    // A single condition stands at the top level without a group row. "AND" appears as a parent
    // once there are two.
    QCOMPARE(treeLines(w->currentQueryView()), QStringList{"URL:Category Contains \"linux\""});

    // Second condition: the number field, which neither begins with nor contains.
    press(w->andButton());
    choose(w->conditionPages()->fieldList(), QStringLiteral("URL:Rating"));
    press(w->nextButton());
    // Of the twelve operations offered for the text field, the four about beginning and containing
    // drop out: 12 - 4 = 8.
    QCOMPARE(w->conditionPages()->operationList()->count(), 8);
    choose(w->conditionPages()->operationList(), QStringLiteral("Is Greater Than or Equal To"));
    press(w->nextButton());
    // "high" is not a number, so the page blocks both ways of accepting it. The field is then
    // cleared, because keyClicks adds to the text already there.
    QTest::keyClicks(w->conditionPages()->constantEdit(), QStringLiteral("high"));
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->finishButton()->isEnabled());
    w->conditionPages()->constantEdit()->clear();
    QTest::keyClicks(w->conditionPages()->constantEdit(), QStringLiteral("-7"));
    // The reverse of the text field: letter case has no meaning for a number, while absolute
    // values can now be chosen.
    QVERIFY(!w->conditionPages()->caseSensitiveBox()->isEnabled());
    w->conditionPages()->absoluteValuesBox()->setChecked(true);
    // Finish on the value page also takes in the condition being entered, with no need to press
    // Next first.
    press(w->finishButton());

    QCOMPARE(m_results, 1);
    QCOMPARE(m_result, QueryWizardResult::Confirmed);
    // The filter uses its own spelling of the operations: "Contains" in the view becomes
    // "contains", and "Is Greater Than or Equal To" becomes ">=". The checked box is written as a
    // suffix of its condition.
    QCOMPARE(m_filter,
             QStringLiteral("URL:Category contains \"linux\" AND URL:Rating >= -7 [absolute values]"));
    QVERIFY(m_messages.shown().empty());
    QTRY_VERIFY(!w);
}

void tst_QueryWizardWindow::changesAndDeletesElements()
{
    QPointer<QueryWizardWindow> w = openWizard(QStringLiteral("URL:Category = \"a\" AND URL:Rating = 1"));
    QTreeWidget* tree = w->currentQueryView();
    QCOMPARE(treeLines(tree),
             (QStringList{"AND", "  URL:Category Is Equal To \"a\"", "  URL:Rating Is Equal To 1"}));
    tree->setCurrentItem(treeItem(tree, QStringLiteral("AND")));
    QVERIFY(!w->changeButton()->isEnabled()); // a group has nothing to change
    tree->setCurrentItem(treeItem(tree, QStringLiteral("URL:Rating Is Equal To 1")));
    press(w->changeButton());
    // The pages show the element as it is.
    QCOMPARE(w->conditionPages()->fieldList()->currentItem()->text(), QStringLiteral("URL:Rating"));
    // Next without a new choice keeps the field, so the following pages still show the element's
    // old operation and value.
    press(w->nextButton());
    QCOMPARE(w->conditionPages()->operationList()->currentItem()->text(), QStringLiteral("Is Equal To"));
    choose(w->conditionPages()->operationList(), QStringLiteral("Is Less Than"));
    press(w->nextButton());
    QCOMPARE(w->conditionPages()->constantEdit()->text(), QStringLiteral("1"));
    // setText replaces the old value; typed keys would have been added to the "1" shown.
    w->conditionPages()->constantEdit()->setText(QStringLiteral("3"));
    press(w->nextButton());
    QCOMPARE(treeLines(tree),
             (QStringList{"AND", "  URL:Category Is Equal To \"a\"", "  URL:Rating Is Less Than 3"}));

    // OR beside the first condition binds to it alone; another field serves as the value.
    tree->setCurrentItem(treeItem(tree, QStringLiteral("URL:Category Is Equal To \"a\"")));
    press(w->orButton());
    choose(w->conditionPages()->fieldList(), QStringLiteral("URL:Location"));
    press(w->nextButton());
    choose(w->conditionPages()->operationList(), QStringLiteral("Begins With"));
    press(w->nextButton());
    QVERIFY(w->conditionPages()->otherFieldChoice()->isEnabled());
    w->conditionPages()->otherFieldChoice()->setChecked(true);
    // findText gives -1 for a missing entry, which would leave the box without a selection.
    w->conditionPages()->otherFieldBox()->setCurrentIndex(
        w->conditionPages()->otherFieldBox()->findText(QStringLiteral("URL:Keyword")));
    press(w->nextButton());
    // The first condition has been replaced in the tree by an OR group holding it and the new one,
    // so A AND C became (A OR B) AND C. The field used as a value is written without quotes.
    QCOMPARE(
        w->editor().text(),
        QStringLiteral("(URL:Category = \"a\" OR URL:Location begins with URL:Keyword) AND URL:Rating < 3"));

    // Deleting one of two conditions leaves the OR group with a single child. The group disappears
    // and the remaining condition takes its place under AND, so the parentheses go as well.
    tree->setCurrentItem(treeItem(tree, QStringLiteral("URL:Category Is Equal To \"a\"")));
    press(w->deleteButton());
    QCOMPARE(treeLines(tree),
             (QStringList{"AND", "  URL:Location Begins With URL:Keyword", "  URL:Rating Is Less Than 3"}));
    press(w->finishButton());
    QCOMPARE(m_result, QueryWizardResult::Confirmed);
    QCOMPARE(m_filter, QStringLiteral("URL:Location begins with URL:Keyword AND URL:Rating < 3"));
}

void tst_QueryWizardWindow::invalidManualFilterChangesNothing()
{
    QPointer<QueryWizardWindow> w = openWizard(QStringLiteral("URL:Rating = 5"));
    press(w->manualButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::ManualEntry);
    QCOMPARE(w->manualEdit()->toPlainText(), QStringLiteral("URL:Rating = 5"));

    // Three kinds of error: a text value for a number field, an AND with nothing after it, and a
    // field that is not in the list. All must be refused in the same way.
    for (const QString& bad : {QStringLiteral("URL:Rating = \"five\""), QStringLiteral("URL:Rating = 5 AND"),
                               QStringLiteral("URL:Nowhere = 1")}) {
        w->manualEdit()->setPlainText(bad);
        // Emptied on each pass, since the captions are compared with a list of exactly one.
        m_messages.clear();
        press(w->nextButton());
        QCOMPARE(m_messages.captions(), QStringList{"Invalid Query"});
        QCOMPARE(m_messages.shown().front().text, kInvalidQueryText);
        QCOMPARE(w->page(), QueryWizardWindow::Page::ManualEntry);
        // The editor still holds the last accepted query; the rejected text lives in the edit
        // field alone.
        QCOMPARE(w->editor().text(), QStringLiteral("URL:Rating = 5"));
    }
    m_messages.clear();
    // The field still contains "URL:Nowhere = 1". Finish checks the manual text just as Next does,
    // so no result is sent and the wizard stays open.
    press(w->finishButton());
    QCOMPARE(m_messages.captions(), QStringList{"Invalid Query"});
    QCOMPARE(m_results, 0);
    QVERIFY(w->isVisible());

    // Field names and connecting words are accepted in any letter case, and a line break counts as
    // a space.
    w->manualEdit()->setPlainText(QStringLiteral("url:keyword begins with \"ftp\"\nor URL:Rating > 8"));
    press(w->nextButton());
    QCOMPARE(w->page(), QueryWizardWindow::Page::CurrentQuery);
    QCOMPARE(treeLines(w->currentQueryView()),
             (QStringList{"OR", "  URL:Keyword Begins With \"ftp\"", "  URL:Rating Is Greater Than 8"}));
    press(w->finishButton());
    // The field name stays as typed, though the view shows it as declared. The connecting word and
    // the line break are normalized: "\nor " becomes " OR ".
    QCOMPARE(m_filter, QStringLiteral("url:keyword begins with \"ftp\" OR URL:Rating > 8"));
}

void tst_QueryWizardWindow::cancelChangesNothing()
{
    QPointer<QueryWizardWindow> w = openWizard(QStringLiteral("URL:Rating = 5"));
    press(w->orButton());
    choose(w->conditionPages()->fieldList(), QStringLiteral("URL:Keyword"));
    press(w->nextButton());
    // Leaves the operation page without choosing anything. The "=" in the text below shows that
    // "Is Equal To" was preselected.
    press(w->nextButton());
    QTest::keyClicks(w->conditionPages()->constantEdit(), QStringLiteral("ftp"));
    press(w->nextButton());
    QCOMPARE(w->editor().text(), QStringLiteral("URL:Rating = 5 OR URL:Keyword = \"ftp\""));
    press(w->cancelButton());
    QCOMPARE(m_results, 1);
    QCOMPARE(m_result, QueryWizardResult::Cancelled);
    // The result carries the filter the wizard was opened with, although the editor already held
    // the longer query.
    QCOMPARE(m_filter, QStringLiteral("URL:Rating = 5"));
    QVERIFY(m_builder->savedQueries().list(m_fields.procedure()).empty());
    QTRY_VERIFY(!w);

    // Esc on a later page cancels the whole wizard too.
    QPointer<QueryWizardWindow> again = openWizard(QString());
    press(again->andButton());
    QTest::keyClick(again, Qt::Key_Escape);
    // Both wizards of this test report to the same counter, so the second cancel makes it 2.
    QCOMPARE(m_results, 2);
    QCOMPARE(m_result, QueryWizardResult::Cancelled);
    QCOMPARE(m_filter, QString());
}

// Qt Test pairs this with the test of the same name without "_data" and runs that once per row. A
// filter that cannot be parsed is dropped and the wizard starts empty; one that parses but names
// an unknown field is kept in the view, so that it can be corrected.
void tst_QueryWizardWindow::filterThatCannotBeTakenIsReported_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("unreadable") << QStringLiteral("URL:Rating = = 2") << QStringLiteral("ErrorLoadingQuery")
                                << QStringList{"All Records"};
    QTest::newRow("field no longer there")
        << QStringLiteral("URL:Rating = 2 AND URL:Gone = 1") << QStringLiteral("Query No Longer Valid")
        << QStringList{"AND", "  URL:Rating Is Equal To 2", "  URL:Gone Is Equal To 1"};
}

void tst_QueryWizardWindow::filterThatCannotBeTakenIsReported()
{
    QFETCH(QString, filter);
    QFETCH(QString, caption);
    QFETCH(QStringList, shown);
    QPointer<QueryWizardWindow> w = openWizard(filter);
    QCOMPARE(m_messages.captions(), QStringList{caption});
    QVERIFY(!m_messages.shown().front().text.contains(QLatin1Char('|')));
    QCOMPARE(treeLines(w->currentQueryView()), shown);
    // The unreadable filter left an empty query, which can be finished at once, so this part
    // applies to the second row alone.
    if (caption == QLatin1String("Query No Longer Valid")) {
        // Finishing is refused until the query is corrected.
        m_messages.clear();
        press(w->finishButton());
        QCOMPARE(m_messages.captions(), QStringList{"Invalid Query"});
        QCOMPARE(m_results, 0);
        w->currentQueryView()->setCurrentItem(
            treeItem(w->currentQueryView(), QStringLiteral("URL:Gone Is Equal To 1")));
        // Without the condition on the missing field, the query fits the field list again and
        // Finish below accepts it.
        press(w->deleteButton());
    }
    press(w->finishButton());
    QCOMPARE(m_result, QueryWizardResult::Confirmed);
}

void tst_QueryWizardWindow::savedQueriesAreInsertedChangedDeletedAndSelected()
{
    SavedQueryStore& store = m_builder->savedQueries();
    QPointer<QueryWizardWindow> w = openWizard(QStringLiteral("URL:Category = \"linux\""));
    QPointer<SavedQueriesWindow> saved = openSavedQueries(w);
    QVERIFY(saved && saved->isVisible());
    QCOMPARE(saved->windowTitle(), QStringLiteral("Saved Queries"));
    QVERIFY(!w->isEnabled() && saved->isEnabled()); // modal to the wizard
    QCOMPARE(saved->insertButton()->text(), QStringLiteral("&Insert"));
    QCOMPARE(saved->selectButton()->toolTip(), QStringLiteral("Run the Selected Query"));
    QVERIFY(!saved->selectButton()->isEnabled());

    // Insert stores the query being edited in the wizard under the typed description, as the store
    // shows below.
    describe(saved, saved->insertButton(), QStringLiteral("Linux sites"));
    QCOMPARE(itemTexts(saved->queryList()), QStringList{"Linux sites"});
    std::vector<SavedQuery> list = store.list(QStringLiteral("BROWSEZENDRL"));
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list.front().filter, QStringLiteral("URL:Category = \"linux\""));
    describe(saved, saved->insertButton(), QStringLiteral("Another"));
    press(saved->closeButton());
    QTRY_VERIFY(!saved);

    // Change saves the query being edited over the chosen one, under the description given.
    w->manualButton()->click();
    w->manualEdit()->setPlainText(QStringLiteral("URL:Category = \"linux\" AND URL:Rating > 5"));
    press(w->nextButton());
    saved = openSavedQueries(w);
    choose(saved->queryList(), QStringLiteral("Linux sites"));
    describe(saved, saved->changeButton(), QStringLiteral("Good Linux sites"));
    // "Another" was inserted second but is listed first, so the list does not follow the order of
    // insertion.
    QCOMPARE(itemTexts(saved->queryList()), (QStringList{"Another", "Good Linux sites"}));
    // Delete shows the description and removes the query on OK.
    choose(saved->queryList(), QStringLiteral("Another"));
    // The null description makes describe press OK without typing.
    describe(saved, saved->deleteButton(), QString());
    QCOMPARE(itemTexts(saved->queryList()), QStringList{"Good Linux sites"});
    press(saved->closeButton());
    // Cancelling discards the edited query but not the saved ones: they belong to the builder's
    // store, so the next wizard still offers "Good Linux sites".
    press(w->cancelButton());
    QTRY_VERIFY(!w);

    // Select runs the chosen query, after asking to overwrite the one being edited.
    m_messages.clear();
    w = openWizard(QStringLiteral("URL:Rating = 1"));
    saved = openSavedQueries(w);
    choose(saved->queryList(), QStringLiteral("Good Linux sites"));
    press(saved->selectButton()); // answered No: nothing happens
    QCOMPARE(m_messages.captions(), QStringList{"Overwrite Query"});
    QVERIFY(saved->isVisible());
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    m_messages.answerNext(MessageAnswer::Yes);
    press(saved->selectButton());
    // The cancelled wizard above gave the first result. This one comes from Select itself, without
    // pressing Finish.
    QCOMPARE(m_results, 2);
    QCOMPARE(m_result, QueryWizardResult::Confirmed);
    QCOMPARE(m_filter, QStringLiteral("URL:Category = \"linux\" AND URL:Rating > 5"));
    QTRY_VERIFY(!w);
}

// A saved query that names a field no longer in the list is not run. It is loaded into the wizard,
// and finishing the corrected version offers to write it back to the store.
void tst_QueryWizardWindow::savedQueryThatNoLongerFitsIsOpenedForCorrection()
{
    SavedQueryStore& store = m_builder->savedQueries();
    // Put into the store directly, since the wizard would refuse to finish a query with the
    // unknown field URL:Removed.
    const auto old = store.insert(QStringLiteral("BROWSEZENDRL"), QStringLiteral("Old"),
                                  QStringLiteral("URL:Rating > 5 AND URL:Removed = 1"));
    QVERIFY(old);
    QPointer<QueryWizardWindow> w = openWizard(QString());
    QPointer<SavedQueriesWindow> saved = openSavedQueries(w);
    choose(saved->queryList(), QStringLiteral("Old"));
    press(saved->selectButton());
    // This is the one message shown: the wizard's own query is empty, so there is nothing to
    // overwrite and no question about it.
    QCOMPARE(m_messages.captions(), QStringList{"Query No Longer Valid"});
    QVERIFY(m_messages.shown().front().text.endsWith(
        QStringLiteral("You must edit the query and fix the problems\nbefore it can be used.")));
    QTRY_VERIFY(!saved);
    // No result yet. The saved queries window has closed and the wizard is back on its first page
    // with the loaded query.
    QCOMPARE(m_results, 0);
    QCOMPARE(w->page(), QueryWizardWindow::Page::CurrentQuery);

    QTreeWidget* tree = w->currentQueryView();
    tree->setCurrentItem(treeItem(tree, QStringLiteral("URL:Removed Is Equal To 1")));
    press(w->deleteButton());
    m_messages.clear();
    // Answers the "Save Query" question that Finish asks because the query came from the store.
    m_messages.answerNext(MessageAnswer::Yes);
    press(w->finishButton());
    QCOMPARE(m_messages.captions(), QStringList{"Save Query"});
    QCOMPARE(m_filter, QStringLiteral("URL:Rating > 5"));
    // The corrected filter replaces the old one under the same id, so the saved entry is updated
    // rather than a second one added.
    QCOMPARE(store.select(QStringLiteral("BROWSEZENDRL"), old->id)->filter, QStringLiteral("URL:Rating > 5"));
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_QueryWizardWindow)
#include "tst_QueryWizardWindow.moc"
