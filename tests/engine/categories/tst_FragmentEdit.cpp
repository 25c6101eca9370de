/*
 * Takes FragmentEdit through a form's life without a window: built on a store, an action and a
 * given record, then prime(), then save() or remove(). The results are read back from the store
 * and from the numbers of the messages shown. Each test, and each data row, fills a StoreFixture
 * of its own with the News and Sport categories and their fragments, so nothing carries over. The
 * change and delete tests start from a fragment read out of the store, while the insert tests hand
 * over a record with little more than a category.
 */
#include "engine/categories/FragmentEdit.h"
#include "support/CategoryData.h"

#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

class tst_FragmentEdit : public QObject
{
    Q_OBJECT

private slots:
    void newFragmentIsABeforeCategoryFragmentOfTheFormsCategory();
    void secondFragmentOfOneKindIsRefused_data();
    void secondFragmentOfOneKindIsRefused();
    void changeWritesBackTheFragmentRead();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
};

namespace {

// What the category form's fragment list does before it opens the fragment form on a fragment.
std::optional<FragmentRecord> readFragment(StoreFixture& f, const QString& category, const QString& kind)
{
    FragmentRecord htm;
    htm.category = category;
    htm.typeOfHtml = kind;
    // The key is taken from the record itself, so category and kind must be set before the fetch.
    // On success the same record then holds the stored text as well.
    if (f.store->fragments().fileManager().tryFetch(FragmentKey::ByCategoryKind, htm) != Outcome::Done)
        return std::nullopt;
    return htm;
}

} // namespace

void tst_FragmentEdit::newFragmentIsABeforeCategoryFragmentOfTheFormsCategory()
{
    StoreFixture f;
    test::fillNewsAndSport(f);
    FragmentRecord given;
    given.category = QStringLiteral("Sport");
    // Text in the given record must not reach a new fragment: prime() keeps its category, sets the
    // kind to "Before Category" and leaves the text empty.
    given.htmlToAdd = QStringLiteral("left over");
    FragmentEdit edit(*f.store, FormAction::Insert, given);
    edit.prime();
    QCOMPARE(edit.values().category, QStringLiteral("Sport"));
    QCOMPARE(edit.values().typeOfHtml, QStringLiteral("Before Category"));
    QVERIFY(edit.values().htmlToAdd.isEmpty());

    QCOMPARE(edit.save(QStringLiteral("Before Category"), QStringLiteral("<img src=\"x.gif\">")),
             Outcome::Done);
    // Sport starts with its "After Category" fragment alone, so the second entry is the one just
    // saved.
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("Sport")),
             (QStringList{QStringLiteral("Sport/After Category"), QStringLiteral("Sport/Before Category")}));
    const std::optional<FragmentRecord> added =
        readFragment(f, QStringLiteral("Sport"), QStringLiteral("Before Category"));
    // A failed QVERIFY returns from the test, so the dereference below is reached only with a
    // record.
    QVERIFY(added);
    QCOMPARE(added->htmlToAdd, QStringLiteral("<img src=\"x.gif\">"));
}

void tst_FragmentEdit::secondFragmentOfOneKindIsRefused_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("kind");
    // News's "After Category" fragment is stored as "after category".
    QTest::newRow("same kind") << QStringLiteral("News") << QStringLiteral("After Category");
    // Category and kind are both compared without regard to letter case, so "NEWS" with "After
    // Category" meets the stored "News" with "after category".
    QTest::newRow("category in other letter case")
        << QStringLiteral("NEWS") << QStringLiteral("After Category");
    QTest::newRow("as stored") << QStringLiteral("News") << QStringLiteral("after category");
}

void tst_FragmentEdit::secondFragmentOfOneKindIsRefused()
{
    QFETCH(QString, category);
    QFETCH(QString, kind);
    StoreFixture f;
    test::fillNewsAndSport(f);
    FragmentRecord given;
    given.category = category;
    FragmentEdit edit(*f.store, FormAction::Insert, given);
    edit.prime();

    QCOMPARE(edit.save(kind, QStringLiteral("<b>")), Outcome::Duplicate);
    // Exactly one message is shown for the refused save. The comparison stands before the second
    // save, as the list covers what the fixture has shown so far.
    QCOMPARE(f.shownNumbers(), std::vector<int>{13});
    QCOMPARE(f.messages.shown().back().text,
             QStringLiteral("Adding this record creates a duplicate entry for the key: Category - Add HTML"));
    // News keeps its two fragments, so the refused save has neither added nor replaced one.
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("News")).size(), 2);
    // The form stays open, and another kind is taken.
    QCOMPARE(edit.save(QStringLiteral("Replace Title"), QStringLiteral("<b>")), Outcome::Done);
    // In the "NEWS" row too, the new fragment is counted under News.
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("News")).size(), 3);
}

void tst_FragmentEdit::changeWritesBackTheFragmentRead()
{
    StoreFixture f;
    test::fillNewsAndSport(f);
    const std::optional<FragmentRecord> read =
        readFragment(f, QStringLiteral("News"), QStringLiteral("Before Category"));
    QVERIFY(read);
    FragmentEdit edit(*f.store, FormAction::Change, *read);
    edit.prime();
    QCOMPARE(edit.values().htmlToAdd, QStringLiteral("<hr>"));
    // Another fragment read meanwhile does not take the change.
    QVERIFY(readFragment(f, QStringLiteral("Sport"), QStringLiteral("After Category")));

    // The kind is part of the key, so this save moves the record to a new key. News must still
    // have two fragments afterwards: "Before Category" is gone and "Replace Title" stands in its
    // place.
    QCOMPARE(edit.save(QStringLiteral("Replace Title"), QStringLiteral("<h1>News</h1>")), Outcome::Done);
    QCOMPARE(test::fragmentsUnder(f, QStringLiteral("News")),
             (QStringList{QStringLiteral("News/after category"), QStringLiteral("News/Replace Title")}));
    const std::optional<FragmentRecord> other =
        readFragment(f, QStringLiteral("Sport"), QStringLiteral("After Category"));
    QVERIFY(other);
    // Sport's fragment was the last one read before the save; its unchanged text shows that the
    // edit did not write to whichever record was fetched last.
    QCOMPARE(other->htmlToAdd, QStringLiteral("<p>"));
}

void tst_FragmentEdit::deleteAfterConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_FragmentEdit::deleteAfterConfirmation()
{
    QFETCH(bool, yes);
    StoreFixture f;
    test::fillNewsAndSport(f);
    const std::optional<FragmentRecord> read =
        readFragment(f, QStringLiteral("News"), QStringLiteral("Before Category"));
    QVERIFY(read);
    FragmentEdit edit(*f.store, FormAction::Delete, *read);
    edit.prime();
    // The answer is set up before remove(), because the question is asked and answered inside that
    // call.
    f.messages.answerNext(yes ? MessageAnswer::Yes : MessageAnswer::No);

    QCOMPARE(edit.remove(), yes ? Outcome::Done : Outcome::Cancelled);
    // The question is message 9 in both rows, and neither answer brings up a second message.
    QCOMPARE(f.shownNumbers(), std::vector<int>{9});
    QCOMPARE(
        test::fragmentsUnder(f, QStringLiteral("News")),
        yes ? QStringList{QStringLiteral("News/after category")}
            : (QStringList{QStringLiteral("News/after category"), QStringLiteral("News/Before Category")}));
    // News and Sport both remain: removing a fragment does not touch its category.
    QCOMPARE(test::categoryNames(f).size(), 2);
}

QTEST_GUILESS_MAIN(tst_FragmentEdit)
#include "tst_FragmentEdit.moc"
