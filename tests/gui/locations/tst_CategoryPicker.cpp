/*
 * Runs the category picker by button, key and mouse and checks the single answer it signals.
 * openPicker() puts a spy on the signal before start(), so no answer can slip by; the answer
 * carries a category record for a choice and nullopt for a close. rows() reads the list and
 * chosen() unpacks the first answer, so a test checks that the spy has caught one before it calls
 * chosen().
 */
#include "FormsFixture.h"
#include "gui/common/PagedListView.h"
#include "gui/locations/CategoryPicker.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace zendrel;

class tst_CategoryPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FormsFixture> f;
    QPointer<CategoryPicker> picker;
    std::unique_ptr<QSignalSpy> finished;

    void openPicker()
    {
        picker = new CategoryPicker(*f->store, f->positions, &f->caller);
        finished = std::make_unique<QSignalSpy>(picker.data(), &CategoryPicker::categoryFinished);
        picker->start();
        QVERIFY(QTest::qWaitForWindowActive(picker));
    }
    QStringList rows(int column = 0) const
    {
        QStringList out;
        const QAbstractItemModel* model = picker->list()->model();
        // A list without a model counts as having no rows.
        for (int row = 0; model && row < model->rowCount(); ++row)
            out << model->index(row, column).data().toString();
        return out;
    }
    // Needs an answer in the spy: first() must not be called on an empty list.
    std::optional<CategoryRecord> chosen() const
    {
        return finished->first().first().value<std::optional<CategoryRecord>>();
    }

private slots:
    void init() { f = std::make_unique<test::FormsFixture>(); }
    void cleanup()
    {
        // The picker goes before the fixture whose store, positions and caller it was built with.
        delete picker;
        finished.reset();
        f.reset();
    }
    void listsEveryCategoryAndAnswersTheChoice_data();
    void listsEveryCategoryAndAnswersTheChoice();
    void selectIsDisabledWhileTheListIsEmpty();
    void closeAnswersNoCategory();
};

void tst_CategoryPicker::listsEveryCategoryAndAnswersTheChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Select") << "Select";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("double click") << "double click";
}

void tst_CategoryPicker::listsEveryCategoryAndAnswersTheChoice()
{
    QFETCH(QString, how);
    for (const char* name : {"Sport", "news", "_Before All", "_after all"})
        QVERIFY(
            f->addCategory(QString::fromLatin1(name), QStringLiteral("about ") + QString::fromLatin1(name)));
    openPicker();
    // Letter case is ignored and the underscore comes before letters. Plain character codes would
    // give "Sport", "_Before All", "_after all", "news" instead.
    QCOMPARE(rows(), (QStringList{"_after all", "_Before All", "news", "Sport"}));
    QCOMPARE(rows(1).at(2), QStringLiteral("about news"));
    QVERIFY(picker->selectButton()->isEnabled());

    // The locator: a typed letter moves to the first category beginning with it, letter case ignored.
    QTest::keyClicks(picker->list(), QStringLiteral("N"));
    QCOMPARE(picker->list()->currentRow(), 2);

    if (how == QLatin1String("Select")) {
        picker->selectButton()->click();
    } else if (how == QLatin1String("Enter")) {
        QTest::keyClick(picker->list(), Qt::Key_Return);
    } else {
        // The locator has just made "news" the current row, so this cell belongs to the same
        // category the other two ways choose.
        const QRect cell = picker->list()->visualRect(picker->list()->currentIndex());
        QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(picker->list()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Exactly one answer: the single click before the double click must not give one of its own.
    QCOMPARE(finished->size(), 1);
    QVERIFY(chosen());
    QCOMPARE(chosen()->category, QStringLiteral("news"));
    QCOMPARE(chosen()->description, QStringLiteral("about news"));
    QVERIFY(f->positions.restore(QString::fromLatin1(CategoryPicker::kProcedure)).geometry.has_value());
}

void tst_CategoryPicker::selectIsDisabledWhileTheListIsEmpty()
{
    openPicker();
    QVERIFY(rows().isEmpty());
    QVERIFY(!picker->selectButton()->isEnabled());
    // Enter must do nothing without a row to choose, so the picker stays open until Close gives
    // its answer.
    QTest::keyClick(picker->list(), Qt::Key_Return);
    QVERIFY(finished->isEmpty());
    picker->closeButton()->click();
    QCOMPARE(finished->size(), 1);
    QVERIFY(!chosen());
}

void tst_CategoryPicker::closeAnswersNoCategory()
{
    QVERIFY(f->addCategory(QStringLiteral("News")));
    QVERIFY(f->addCategory(QStringLiteral("Sport")));
    openPicker();
    // A category is highlighted from the start, yet Escape must not answer with it.
    QCOMPARE(picker->list()->currentRow(), 0);
    QTest::keyClick(picker->list(), Qt::Key_Escape);
    QCOMPARE(finished->size(), 1);
    QVERIFY(!chosen());
}

QTEST_MAIN(tst_CategoryPicker)
#include "tst_CategoryPicker.moc"
