/*
 * Tests the logic behind the category form: renaming, adding and deleting a category together with
 * the locations and HTML fragments filed under it. Each test fills a fresh store with the same two
 * categories, opens an edit on one of them or on a new one, sets the typed values and saves,
 * removes or discards. It then reads the store back to see that dependent records followed and
 * that the other category was left alone. The messages shown and the undo history are checked as
 * well, since both belong to what the user gets from one action.
 */
#include "engine/categories/CategoryEdit.h"
#include "support/CategoryData.h"

#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

class tst_CategoryEdit : public QObject
{
    Q_OBJECT

private slots:
    void renameCarriesLocationsAndFragmentsToTheNewName();
    void savesTheFormsCategoryAfterAnotherWindowReadOne();
    void refusedNameChangesNothingAndCanBeCorrected_data();
    void refusedNameChangesNothingAndCanBeCorrected();
    void deleteTakesLocationsAndFragmentsAfterOneConfirmation_data();
    void deleteTakesLocationsAndFragmentsAfterOneConfirmation();
    void whatAFormSavesIsOneUndoStep_data();
    void whatAFormSavesIsOneUndoStep();
};

namespace {

// What the categories browse does before it opens the form on a category: reads it through its file
// manager and gives it to the form.
CategoryEdit editOf(StoreFixture& f, const QString& name, FormAction action)
{
    CategoryRecord record;
    // An insert starts from an empty record and ignores the name. For the other actions a missing
    // category means that the test data is wrong, so the run is aborted rather than continued on
    // an empty record.
    if (action != FormAction::Insert) {
        const std::optional<CategoryRecord> found = f.fetchCategory(name);
        if (!found)
            qFatal("no category %s", qPrintable(name));
        record = *found;
    }
    CategoryEdit edit(*f.store, action, record);
    edit.prime();
    return edit;
}

} // namespace

void tst_CategoryEdit::renameCarriesLocationsAndFragmentsToTheNewName()
{
    StoreFixture f;
    test::fillNewsAndSport(f);
    CategoryEdit edit = editOf(f, QStringLiteral("News"), FormAction::Change);
    QCOMPARE(edit.values().description, QStringLiteral("daily"));

    edit.setValues(QStringLiteral("Press"), QStringLiteral("weekly"));
    QCOMPARE(edit.save(), Outcome::Done);

    QCOMPARE(test::categoryNames(f), (QStringList{QStringLiteral("Press"), QStringLiteral("Sport")}));
    const std::optional<CategoryRecord> press = f.fetchCategory(QStringLiteral("Press"));
    QVERIFY(press);
    QCOMPARE(press->description, QStringLiteral("weekly"));
    // The locations browse's "Category" tab lists them under the new name, the one in other letter
    // case included, and nothing is left under the old one.
    QCOMPARE(
        test::locationsUnder(f, QStringLiteral("Press")),
        (QStringList{QStringLiteral("http://n1"), QStringLiteral("http://n3"), QStringLiteral("http://n2")}));
    // Under News this count was 2, because one of its three locations spells the category in
    // another letter case. The rename writes the new name into all three, so now it agrees with
    // the browse.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Press")), 3);
    QVERIFY(test::locationsUnder(f, QStringLiteral("News")).isEmpty());
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("Press")),
             (QStringList{QStringLiteral("Press/after category"), QStringLiteral("Press/Before Category")}));
    QVERIFY(test::fragmentsUnder(f, QStringLiteral("News")).isEmpty());
    QCOMPARE(test::locationsUnder(f, QStringLiteral("Sport")), QStringList{QStringLiteral("http://s1")});
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("Sport")),
             QStringList{QStringLiteral("Sport/After Category")});
}

// A location form opened from the category form checks its location's category, which makes that
// category the Categories file's current record; the category form must still write back its own
// category, over the record it was opened on.
void tst_CategoryEdit::savesTheFormsCategoryAfterAnotherWindowReadOne()
{
    StoreFixture f;
    test::fillNewsAndSport(f);
    CategoryEdit edit = editOf(f, QStringLiteral("News"), FormAction::Change);
    edit.setValues(QStringLiteral("Press"), QStringLiteral("daily"));
    FileManager& categories = f.store->categories().fileManager();

    // Only the category is filled in, as that is all the check is concerned with.
    LocationRecord url;
    url.category = QStringLiteral("Sport");
    QVERIFY(f.store->checkLocationCategory(url.toValues()));
    // The file manager is shared by all forms on the store, and its current record is now Sport,
    // while the edit still holds its own values.
    QCOMPARE(categories.current().values[CategoryField::Category].toString(), QStringLiteral("Sport"));
    QCOMPARE(edit.values().category, QStringLiteral("Press"));

    QCOMPARE(edit.save(), Outcome::Done);
    QCOMPARE(edit.values().category, QStringLiteral("Press"));
    QCOMPARE(categories.current().values[CategoryField::Category].toString(), QStringLiteral("Press"));
    QCOMPARE(test::categoryNames(f), (QStringList{QStringLiteral("Press"), QStringLiteral("Sport")}));
    // Had the save gone by the current record, it would have renamed Sport and moved its location;
    // one under Sport and three under Press show that it went by the record the form was opened
    // on.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Sport")), 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Press")), 3);
}

void tst_CategoryEdit::refusedNameChangesNothingAndCanBeCorrected_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("text");

    const QString duplicate =
        QStringLiteral("Adding this record creates a duplicate entry for the key: Category");
    const QString notUpdated = QStringLiteral("An error (Duplicate entry for the key Category");
    // The category key ignores letter case, so "NEWS" collides with "News". A refused insert shows
    // message 13 and a refused change message 25. The action travels as an int and is cast back in
    // the test.
    QTest::newRow("added in other letter case")
        << int(FormAction::Insert) << QString() << QStringLiteral("NEWS") << 13 << duplicate;
    QTest::newRow("added as it stands")
        << int(FormAction::Insert) << QString() << QStringLiteral("Sport") << 13 << duplicate;
    QTest::newRow("renamed in other letter case")
        << int(FormAction::Change) << QStringLiteral("Sport") << QStringLiteral("news") << 25 << notUpdated;
    QTest::newRow("renamed as it stands")
        << int(FormAction::Change) << QStringLiteral("News") << QStringLiteral("Sport") << 25 << notUpdated;
}

void tst_CategoryEdit::refusedNameChangesNothingAndCanBeCorrected()
{
    QFETCH(int, action);
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(int, message);
    QFETCH(QString, text);
    StoreFixture f;
    test::fillNewsAndSport(f);
    CategoryEdit edit = editOf(f, opened, FormAction(action));

    edit.setValues(typed, QStringLiteral("typed"));
    QCOMPARE(edit.save(), Outcome::Duplicate);
    // One refusal shows exactly one message, even though a rename also concerns locations and
    // fragments.
    QCOMPARE(f.shownNumbers(), std::vector<int>{message});
    QVERIFY2(f.messages.shown().back().text.startsWith(text), qPrintable(f.messages.shown().back().text));
    QCOMPARE(test::categoryNames(f), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    // Still 2 and not 3: the location with the other spelling has not been rewritten by the
    // refused rename.
    QCOMPARE(f.countFiledUnder(QStringLiteral("News")), 2);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Sport")), 1);
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("News")).size(), 2);
    // The form keeps what was typed, and takes a corrected name.
    QCOMPARE(edit.values().category, typed);
    // The same edit object is used again, so a refused save must leave it able to save.
    edit.setValues(QStringLiteral("Weather"), QStringLiteral("typed"));
    QCOMPARE(edit.save(), Outcome::Done);
    QVERIFY(test::categoryNames(f).contains(QStringLiteral("Weather")));
    // An insert makes Weather the third category; a change only gives one of the two a new name.
    QCOMPARE(test::categoryNames(f).size(), action == int(FormAction::Insert) ? 3 : 2);
}

void tst_CategoryEdit::deleteTakesLocationsAndFragmentsAfterOneConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_CategoryEdit::deleteTakesLocationsAndFragmentsAfterOneConfirmation()
{
    QFETCH(bool, yes);
    StoreFixture f;
    test::fillNewsAndSport(f);
    CategoryEdit edit = editOf(f, QStringLiteral("News"), FormAction::Delete);
    // The answer is set before the call, because the question is asked and answered inside
    // remove().
    f.messages.answerNext(yes ? MessageAnswer::Yes : MessageAnswer::No);

    QCOMPARE(edit.remove(), yes ? Outcome::Done : Outcome::Cancelled);
    // A single question covers the category and everything under it, here three locations and two
    // fragments.
    QCOMPARE(f.shownNumbers(), std::vector<int>{9});
    QCOMPARE(test::categoryNames(f).size(), yes ? 1 : 2);
    QCOMPARE(test::locationsUnder(f, QStringLiteral("News")).size(), yes ? 0 : 3);
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("News")).size(), yes ? 0 : 2);
    QCOMPARE(test::locationsUnder(f, QStringLiteral("Sport")).size(), 1);
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("Sport")).size(), 1);
}

void tst_CategoryEdit::whatAFormSavesIsOneUndoStep_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved with its fragments") << true;
    QTest::newRow("cancelled: its fragments go again") << false;
}

void tst_CategoryEdit::whatAFormSavesIsOneUndoStep()
{
    QFETCH(bool, saved);
    StoreFixture f;
    test::fillNewsAndSport(f);
    // Switched on only after the data is filled in, so the history holds nothing but what the form
    // does.
    f.store->undo().setRecording(true);
    // Kept open across the whole test, and therefore closed on both ways out of it.
    f.store->fragments().open();
    {
        CategoryEdit edit = editOf(f, QString(), FormAction::Insert);
        edit.setValues(QStringLiteral("Music"), QStringLiteral("songs"));
        // The fragment forms opened from the category's form add their fragments at once.
        for (const char* kind : {"Before Category", "After Category"}) {
            QVERIFY(
                f.addFragment(QStringLiteral("Music"), QString::fromLatin1(kind), QStringLiteral("<hr>")));
            // The position is taken from the current record right after the add, before the next
            // fragment becomes current. These notes tell the edit which fragments belong to it if
            // the form is cancelled.
            edit.noteAddedFragment(f.store->fragments().fileManager().current().position);
        }
        if (saved)
            QCOMPARE(edit.save(), Outcome::Done);
        else
            QCOMPARE(edit.discardAddedFragments(), Outcome::Done);
    }
    UndoHistory& history = f.store->undo();
    if (!saved) {
        // The cancelled fragments were really added and then removed, yet together they leave no
        // step to undo.
        QVERIFY(!history.canUndo());
        f.store->fragments().close();
        return;
    }
    // Two fragments and a category were inserted one after another, but they make up one step,
    // named after the category.
    QCOMPARE(history.undoSteps().size(), std::size_t(1));
    QCOMPARE(history.undoText(), QStringLiteral("Insert of category Music"));
    // One undo takes back all three inserts: the category is gone, and the fragments drop from
    // five to three.
    QCOMPARE(history.undo(), Outcome::Done);
    QVERIFY(!f.fetchCategory(QStringLiteral("Music")));
    QCOMPARE(f.count(f.store->fragments().fileManager()), 3); // News's and Sport's, as before
    f.store->fragments().close();
}

QTEST_GUILESS_MAIN(tst_CategoryEdit)
#include "tst_CategoryEdit.moc"
