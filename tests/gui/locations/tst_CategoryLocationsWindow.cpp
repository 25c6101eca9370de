/*
 * Runs the browse of one category's locations against a store and checks its columns, its
 * highlight and the records left behind. init() gives each test a new fixture with three News
 * locations, one Sport location and a category without any; openBrowse() then opens the window on
 * the category under test. The tests press its buttons and keys, take the form that comes up from
 * openedForm(), and read the list back with column() and highlightedDescription(). What is on
 * screen is compared with stored(), which reads past the file manager.
 */
#include "FormsFixture.h"
#include "gui/common/PagedListView.h"
#include "gui/locations/CategoryLocationsWindow.h"
#include "gui/locations/LocationFormWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace zendrel;

class tst_CategoryLocationsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FormsFixture> f;
    // Turns null by itself once the window is deleted, which is how the close test sees that the
    // window has gone.
    QPointer<CategoryLocationsWindow> browse;

    // Waits for the window to be active, since the key presses need it. A QVERIFY that fails here
    // leaves only this helper, not the calling test.
    void openBrowse(const QString& category)
    {
        browse = new CategoryLocationsWindow(*f->store, f->positions, category, &f->caller);
        browse->start();
        QVERIFY(QTest::qWaitForWindowActive(browse));
    }
    QStringList column(int c) const
    {
        QStringList out;
        const QAbstractItemModel* model = browse->list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    // Gives an empty string both for no highlight and for a highlighted location without a
    // description.
    QString highlightedDescription() const
    {
        const int row = browse->list()->currentRow();
        return row < 0 ? QString() : browse->list()->model()->index(row, 1).data().toString();
    }
    // The form the browse has opened, once it is up.
    LocationFormWindow* openedForm() const
    {
        // Forms that have finished go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // findChild() returns just one form, so a finished one still waiting for its deletion
        // could be taken for the new one.
        LocationFormWindow* form = browse->findChild<LocationFormWindow*>();
        return form && QTest::qWaitForWindowActive(form) ? form : nullptr;
    }

private slots:
    void init();
    void cleanup()
    {
        // The browse goes while the store, positions and caller it was built with still exist.
        // After the close test the pointer is null and the delete does nothing.
        delete browse;
        f.reset();
    }
    void listsTheCategorysLocationsByDescription();
    void insertsChangesAndDeletesThroughTheForm();
    void emptyCategoryOffersOnlyInsert();
    void changeOnALocationDeletedMeanwhile();
};

void tst_CategoryLocationsWindow::init()
{
    f = std::make_unique<test::FormsFixture>();
    for (const char* name : {"News", "Sport", "Empty"})
        QVERIFY(f->addCategory(QString::fromLatin1(name)));
    QVERIFY(f->addLocation(QStringLiteral("http://b.example/"), QStringLiteral("News"),
                           QStringLiteral("beta"), 7, QStringLiteral("http")));
    // Filed under "NEWS" yet expected in the News list: letter case does not count in matching a
    // category.
    QVERIFY(
        f->addLocation(QStringLiteral("http://a.example/"), QStringLiteral("NEWS"), QStringLiteral("Alpha")));
    QVERIFY(
        f->addLocation(QStringLiteral("http://c.example/"), QStringLiteral("News"), QStringLiteral("gamma")));
    // "also" would sort between "Alpha" and "beta", so a Sport location let into the News list
    // would show up as its second row.
    QVERIFY(
        f->addLocation(QStringLiteral("http://s.example/"), QStringLiteral("Sport"), QStringLiteral("also")));
}

void tst_CategoryLocationsWindow::listsTheCategorysLocationsByDescription()
{
    openBrowse(QStringLiteral("News"));
    QCOMPARE(browse->windowTitle(), QStringLiteral("Browse Location by Category"));
    QCOMPARE(column(1), (QStringList{"Alpha", "beta", "gamma"}));
    QCOMPARE(column(0).at(1), QStringLiteral("http://b.example/"));
    QCOMPARE(column(3).at(1), QStringLiteral("7"));
    QCOMPARE(column(4).at(1), QStringLiteral("http"));
    // The typed capital finds "gamma": the locator ignores letter case.
    QTest::keyClicks(browse->list(), QStringLiteral("G"));
    QCOMPARE(highlightedDescription(), QStringLiteral("gamma"));

    browse->closeButton()->click();
    // The window is deleted from the event loop after the click, hence the retrying check. The
    // position it leaves is stored under its procedure name.
    QTRY_VERIFY(!browse);
    QVERIFY(
        f->positions.restore(QString::fromLatin1(CategoryLocationsWindow::kProcedure)).geometry.has_value());
}

void tst_CategoryLocationsWindow::insertsChangesAndDeletesThroughTheForm()
{
    openBrowse(QStringLiteral("News"));

    browse->insertButton()->click();
    LocationFormWindow* form = openedForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Adding Location"));
    form->locationEntry()->setText(QStringLiteral("http://d.example/"));
    form->descriptionEntry()->setText(QStringLiteral("delta"));
    form->categoryBox()->lineEdit()->setText(QStringLiteral("News"));
    form->okButton()->click();
    // The new row takes its place by description, between "beta" and "gamma", and gets the
    // highlight.
    QCOMPARE(column(1), (QStringList{"Alpha", "beta", "delta", "gamma"}));
    QCOMPARE(highlightedDescription(), QStringLiteral("delta"));

    // A location filed under another category leaves this list; the list stays on its category.
    browse->list()->highlightRow(1);
    browse->changeButton()->click();
    form = openedForm();
    QVERIFY(form);
    QCOMPARE(form->descriptionEntry()->text(), QStringLiteral("beta"));
    form->categoryBox()->lineEdit()->setText(QStringLiteral("Sport"));
    form->okButton()->click();
    QCOMPARE(column(1), (QStringList{"Alpha", "delta", "gamma"}));

    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is handled. Row 1 is now "delta", as "beta" has moved to Sport.
    f->messages.answerNext(MessageAnswer::Yes);
    browse->list()->highlightRow(1);
    QTest::keyClick(browse->list(), Qt::Key_Delete);
    // A single number also shows that the insert and the change before it raised no message.
    QCOMPARE(f->shownNumbers(), std::vector<int>{9});
    QCOMPARE(column(1), (QStringList{"Alpha", "gamma"}));
    // "gamma" moved up into the deleted row's place and took the highlight.
    QCOMPARE(highlightedDescription(), QStringLiteral("gamma"));
    QVERIFY(!f->stored(QStringLiteral("http://d.example/")));
    QCOMPARE(f->stored(QStringLiteral("http://b.example/"))->category, QStringLiteral("Sport"));
}

void tst_CategoryLocationsWindow::changeOnALocationDeletedMeanwhile()
{
    openBrowse(QStringLiteral("News"));
    browse->list()->highlightRow(1);
    // Reading the location makes it the file manager's current record, whose position the removal
    // below needs. The removal goes straight to the file, so the browse still has "beta"
    // highlighted when Change is clicked.
    QVERIFY(f->readLocation(QStringLiteral("http://b.example/")));
    QVERIFY(f->store->locations()
                .fileManager()
                .file()
                ->remove(f->store->locations().fileManager().current().position)
                .ok());

    browse->changeButton()->click();
    QCOMPARE(f->shownNumbers(), std::vector<int>{1});
    QVERIFY(f->messages.shown().front().text.startsWith(QStringLiteral("Error: (Record not found (12))")));
    // Clears any form already due for deletion, so the search below finds only one that is really
    // open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!browse->findChild<LocationFormWindow*>());
    // The failed change also makes the list read again, which drops the missing row.
    QCOMPARE(column(1), (QStringList{"Alpha", "gamma"}));
}

void tst_CategoryLocationsWindow::emptyCategoryOffersOnlyInsert()
{
    openBrowse(QStringLiteral("Empty"));
    QVERIFY(column(1).isEmpty());
    QVERIFY(!browse->changeButton()->isEnabled());
    QVERIFY(!browse->deleteButton()->isEnabled());
    QVERIFY(browse->insertButton()->isEnabled());
    browse->insertButton()->click();
    LocationFormWindow* form = openedForm();
    QVERIFY(form);
    form->locationEntry()->setText(QStringLiteral("http://e.example/"));
    // Typed in lower case, the category still matches "Empty" and the new row appears in this
    // list.
    form->categoryBox()->lineEdit()->setText(QStringLiteral("empty"));
    form->okButton()->click();
    // One row with a blank description, which is not the same as an empty list.
    QCOMPARE(column(1), QStringList{QString()});
    QVERIFY(browse->changeButton()->isEnabled());
}

QTEST_MAIN(tst_CategoryLocationsWindow)
#include "tst_CategoryLocationsWindow.moc"
