/*
 * Drives the import options window from the file name to the stored locations, with doubles
 * standing in for the desktop, the file dialog and the plain category form. A typical test builds
 * an ImportFixture, writes a small document into its folder, opens the window, types the path and
 * clicks OK. The import then runs on the event loop, so a signal spy is set up before the click
 * and waited for before the store, the status line or the settings are read. When locations are to
 * be assigned by hand, a question window appears as a child of the options window and must be
 * answered before the run goes on. The last test leaves out the options window and runs the
 * progress object directly, because it needs a small batch size.
 */
#include "engine/lists/PagedListModel.h"
#include "gui/common/CategoryForms.h"
#include "gui/common/PagedListView.h"
#include "gui/common/ProgressWindow.h"
#include "gui/desktop/SystemPrinter.h"
#include "gui/import/CategoryAssignmentWindow.h"
#include "gui/import/ImportOptionsWindow.h"
#include "gui/import/ImportProgress.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "platform/WindowPositionStore.h"
#include "support/DesktopDouble.h"
#include "support/FileDialogDouble.h"
#include "support/StoreFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Lets QVariant carry the result, which is how the spies hand it back through
// value<ImportResult>(). The macro has to stand at global scope, hence the qualified name.
Q_DECLARE_METATYPE(zendrel::ImportResult)

namespace {

// Adds the category it is told to, as a user would in the plain category form, and answers.
class CategoryFormsDouble : public CategoryForms
{
public:
    explicit CategoryFormsDouble(StoreFixture& f) : m_f(f) {}
    // Answers before it returns, so whoever opened the form has the result while still inside its
    // own click handler. The request is recorded first, which means a form that ends without a
    // category is listed in asked too.
    void openPlainForm(FormAction action, const CategoryRecord& category, QWidget* caller,
                       CategoryFinished finished) override
    {
        Q_UNUSED(caller);
        asked << qMakePair(action, category.category);
        // An empty name plays the cancelled form, and the short circuit then keeps addCategory
        // from being called. A name the store refuses gives the caller the same empty answer.
        if (nameToAdd.isEmpty() || !m_f.addCategory(nameToAdd)) {
            finished(std::nullopt);
            return;
        }
        // Only the name is filled in; the other fields of the record keep their defaults.
        CategoryRecord added;
        added.category = nameToAdd;
        finished(added);
    }
    // Must be set before the button that opens the form is clicked. It is not cleared after use,
    // so a second Insert would try the same name again.
    QString nameToAdd;
    QList<QPair<FormAction, QString>> asked; // what the form was asked, on which category

private:
    StoreFixture& m_f;
};

// Member order matters here. The forms double is built from f and so follows it, and window comes
// last so that it is destroyed first, while the store and the doubles handed to it still exist.
struct ImportFixture
{
    StoreFixture f;
    DesktopDouble desktop;
    FileDialogDouble fileDialog;
    SystemPrinter printer;
    CategoryFormsDouble forms{f};
    WindowPositionStore positions;
    std::unique_ptr<ImportOptionsWindow> window;

    // Has to be called before typeFileName, since window is null until then. A second call would
    // construct the new window before the old one is destroyed.
    ImportOptionsWindow& open()
    {
        window = std::make_unique<ImportOptionsWindow>(
            *f.store, positions, ImportDesktop{desktop, fileDialog, forms, printer, {}});
        window->show();
        return *window;
    }
    void typeFileName(const QString& name)
    {
        // Key clicks reach the line edit as typing does and so emit textEdited, which setText
        // would not. Clearing first keeps a name already in the box from being joined to the new
        // one.
        QLineEdit* edit = window->fileNameBox()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, name);
    }
    QString writeDocument(const char* name, const QByteArray& bytes)
    {
        // The file closes when this function returns, so the bytes are written out before the
        // import opens the path.
        const QString path = f.folder.file(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Keyed by address, so two records with the same address would show as one entry. The tests
    // read it with at(), which throws when the address was not stored.
    std::map<QString, QString> categoryOf()
    {
        std::map<QString, QString> out;
        for (const auto& [location, record] : f.storedLocations())
            out[location] = record.category;
        return out;
    }
};

// Two links under one News heading, the first with a description line. The heading is what the
// best guess takes as the category for both.
const QByteArray kTwoBookmarks = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>News</H3>\n"
                                 "<DT><A HREF=\"http://a.example/\">Site A</A>\n<DD>About A\n"
                                 "<DT><A HREF=\"http://b.example/\">Site B</A>\n</DL>\n";

} // namespace

// The class keeps no state of its own: the slots build their ImportFixture locally, so store,
// window and doubles are gone when a slot returns.
class tst_ImportWindows : public QObject
{
    Q_OBJECT

private slots:
    void firstUse();
    void browseCancelledEmptiesTheName();
    void importsAndStaysOpen();
    void otherFormatIsDetected();
    void askForEachLocation();
    void insertThenSelect();
    void insertedCategoryIsTheOneSelected();
    void favouritesNotDefinedYet();
    void cancelBetweenBatches();
};

void tst_ImportWindows::firstUse()
{
    ImportFixture x;
    ImportOptionsWindow& w = x.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Import"));
    QCOMPARE(w.fileNameBox()->currentText(), QString());
    QVERIFY(w.typeButtons().at(0)->isChecked());
    // The second method is the best guess, as the settings saved by importsAndStaysOpen show when
    // the buttons are left alone.
    QVERIFY(w.methodButtons().at(1)->isChecked());
    QVERIFY(!w.categoryPrompt()->isVisible());
    QVERIFY(!w.categoryBox()->isVisible());
    // Only the first method needs a category chosen beforehand, so the prompt and the box appear
    // with it and go again when the third, which asks for each location, is clicked.
    w.methodButtons().at(0)->click();
    QVERIFY(w.categoryPrompt()->isVisible());
    QVERIFY(w.categoryBox()->isVisible());
    w.methodButtons().at(2)->click();
    QVERIFY(!w.categoryBox()->isVisible());

    w.okButton()->click();
    QCOMPARE(x.f.messages.shown().size(), std::size_t(1));
    QCOMPARE(x.f.messages.shown()[0].caption, QStringLiteral("Information Required"));
    QCOMPARE(x.f.messages.shown()[0].text, QStringLiteral("You must enter an Import file name."));
    // The method was changed twice before this OK, yet a refused OK must leave no trace of it in
    // the settings.
    QVERIFY(!IniFile(settingsFile(QStringLiteral("ZENDRL.INI"))).contains("Import", "Categories"));
}

void tst_ImportWindows::browseCancelledEmptiesTheName()
{
    ImportFixture x;
    ImportOptionsWindow& w = x.open();
    x.typeFileName(QStringLiteral("typed.htm"));
    // An empty answer is a cancelled dialog. It replaces what was typed instead of leaving it, so
    // "typed.htm" becomes blank both in the box and in the choices the window reports.
    x.fileDialog.answerWith(QString());
    w.browseButton()->click();
    QCOMPARE(x.fileDialog.lastTitle, QStringLiteral("Choose a File"));
    QCOMPARE(x.fileDialog.lastTypes, (QStringList{"All Files (*.*)", "HTML files (*.htm *.html)",
                                                  "JSON bookmark backups and exports (*.json *.jsonlz4)",
                                                  "XBEL bookmark files (*.xbel)",
                                                  "Comma-delimited files (*.csv)", "ASCII files (*.txt)"}));
    QCOMPARE(w.fileNameBox()->currentText(), QString());
    QCOMPARE(w.choices().settings().fileName.text(), QString());
}

void tst_ImportWindows::importsAndStaysOpen()
{
    ImportFixture x;
    const QString path = x.writeDocument("bookmarks.htm", kTwoBookmarks);
    ImportOptionsWindow& w = x.open();
    // The spy has to exist before OK is clicked, or a signal sent early would be missed.
    QSignalSpy finished(&w, &ImportOptionsWindow::importFinished);
    x.typeFileName(path);
    w.okButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ImportResult>(), ImportResult::Completed);
    QVERIFY2(w.statusText()->text().contains("2 locations added"), qPrintable(w.statusText()->text()));
    QVERIFY(w.isVisible());
    QCOMPARE(x.categoryOf().at("http://b.example/"), QStringLiteral("News"));
    const IniFile settings(settingsFile(QStringLiteral("ZENDRL.INI")));
    QCOMPARE(settings.value("Import", "Name"), path);
    // Type and method are stored as words, not as button positions. Neither was touched here, so
    // these are the values of the defaults, the first type and the second method.
    QCOMPARE(settings.value("Import", "Type"), QStringLiteral("HTML Document"));
    QCOMPARE(settings.value("Import", "Categories"), QStringLiteral("Make Best Guess"));

    // A second OK runs a second import; the name is listed twice.
    w.okButton()->click();
    // The spy keeps counting from the first run, so the second one brings it to two.
    QTRY_COMPARE(finished.size(), 2);
    // Both addresses are stored already, so the second run adds none and passes over two. The
    // check on messages below shows that duplicates are counted without a question.
    QVERIFY2(w.statusText()->text().contains("0 locations added, 2 passed over"),
             qPrintable(w.statusText()->text()));
    QCOMPARE(w.fileNameBox()->count(), 2);
    QCOMPARE(w.fileNameBox()->itemText(1), path);
    QCOMPARE(x.f.messages.shown().size(), std::size_t(0));
}

// The fourth kind reads what the document is: here a Pocket export, with its header.
void tst_ImportWindows::otherFormatIsDetected()
{
    ImportFixture x;
    // The quoted title holds a comma, so cutting the line at every comma would put the wrong field
    // in the place of the address.
    const QString path =
        x.writeDocument("pocket.csv", "title,url,time_added,tags,status\n"
                                      "\"One, two\",https://p.example/,1700000000,a|b,unread\n");
    ImportOptionsWindow& w = x.open();
    QCOMPARE(w.typeButtons().size(), 4);
    QCOMPARE(w.typeButtons().last()->text(), QStringLiteral("Other (&Detected)"));
    QSignalSpy finished(&w, &ImportOptionsWindow::importFinished);
    x.typeFileName(path);
    w.typeButtons().last()->click();
    w.okButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY2(w.statusText()->text().contains("1 record read: 1 location added"),
             qPrintable(w.statusText()->text()));
    // The export has no heading to guess from, so the location lands in New; its tags a and b do
    // not become its category.
    QCOMPARE(x.categoryOf().at("https://p.example/"), QStringLiteral("New"));
    // The caption's ampersand marks the shortcut key and is not part of the stored word.
    QCOMPARE(IniFile(settingsFile(QStringLiteral("ZENDRL.INI"))).value("Import", "Type"),
             QStringLiteral("Other (Detected)"));
    QVERIFY(x.f.messages.shown().empty());
}

void tst_ImportWindows::askForEachLocation()
{
    ImportFixture x;
    QVERIFY(x.f.addCategory("_Before All"));
    QVERIFY(x.f.addCategory("Tools"));
    // Recording makes changes to the store noticed. The open question depends on that later, when
    // Elsewhere is added behind its back.
    x.f.store->undo().setRecording(true);
    const QString path = x.writeDocument("bookmarks.htm", kTwoBookmarks);
    ImportOptionsWindow& w = x.open();
    QSignalSpy finished(&w, &ImportOptionsWindow::importFinished);
    x.typeFileName(path);
    w.methodButtons().at(2)->click();
    w.okButton()->click();

    CategoryAssignmentWindow* ask = nullptr;
    // The question is created only after the import has started, so it is looked up again on each
    // try until it is there and visible.
    QTRY_VERIFY((ask = w.findChild<CategoryAssignmentWindow*>()) && ask->isVisible());
    QCOMPARE(ask->windowTitle(), QStringLiteral("Category Assignment"));
    QCOMPARE(ask->locationEntry()->text(), QStringLiteral("http://a.example/"));
    QCOMPARE(ask->descriptionEntry()->text(), QStringLiteral("Site A"));
    QCOMPARE(ask->guessText()->text(), QStringLiteral("Best Guess:  News"));
    // The reserved categories are not offered.
    auto* records = qobject_cast<PagedListModel*>(ask->list()->model());
    QVERIFY(records);
    // Two categories were added, but "_Before All" is left out and Tools alone remains. News does
    // not exist yet, although it is offered as the guess.
    QCOMPARE(records->rowCount(), 1);
    ask->bestGuessButton()->click();

    // The address is part of the condition because the first question may still be found for a
    // moment. Looking the window up anew also avoids a pointer to one that is gone.
    QTRY_VERIFY((ask = w.findChild<CategoryAssignmentWindow*>()) && ask->isVisible() &&
                ask->locationEntry()->text() == QStringLiteral("http://b.example/"));
    QCOMPARE(ask->guessText()->text(), QStringLiteral("Best Guess:  News"));
    // A category another window adds while the question is open is offered at once.
    records = qobject_cast<PagedListModel*>(ask->list()->model());
    QVERIFY(records);
    // Measured instead of fixed: the first answer filed a location under News, which may have
    // added a row by now.
    const int offered = records->rowCount();
    QVERIFY(x.f.addCategory("Elsewhere"));
    QTRY_COMPARE(records->rowCount(), offered + 1);
    // Closing the question ends neither the import nor this location: it is stored under New,
    // although the guess was News.
    ask->reject(); // the close box
    QTRY_COMPARE(finished.size(), 1);
    const std::map<QString, QString> got = x.categoryOf();
    QCOMPARE(got.at("http://a.example/"), QStringLiteral("News"));
    QCOMPARE(got.at("http://b.example/"), QStringLiteral("New"));
    QCOMPARE(x.f.messages.shown().size(), std::size_t(0));
}

void tst_ImportWindows::insertThenSelect()
{
    ImportFixture x;
    const QString path = x.writeDocument("one.txt", "see http://one.example/ here\n");
    ImportOptionsWindow& w = x.open();
    QSignalSpy finished(&w, &ImportOptionsWindow::importFinished);
    x.typeFileName(path);
    // The third type is plain text, where the address has to be picked out of the words around it.
    w.typeButtons().at(2)->click();
    w.methodButtons().at(2)->click();
    w.okButton()->click();
    CategoryAssignmentWindow* ask = nullptr;
    QTRY_VERIFY((ask = w.findChild<CategoryAssignmentWindow*>()) && ask->isVisible());
    // No category was added to this store, so the list has nothing to select until Insert brings
    // one.
    QVERIFY(!ask->selectButton()->isEnabled());
    x.forms.nameToAdd = QStringLiteral("Fresh");
    ask->insertButton()->click();
    // Insert opens the form on a blank category, not on one taken from the list.
    QCOMPARE(x.forms.asked, (QList<QPair<FormAction, QString>>{{FormAction::Insert, QString()}}));
    QTRY_VERIFY(ask->selectButton()->isEnabled());
    ask->selectButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(x.categoryOf().at("http://one.example/"), QStringLiteral("Fresh"));
}

void tst_ImportWindows::insertedCategoryIsTheOneSelected()
{
    ImportFixture x;
    // The new category is filed between two others: the highlight follows it there.
    QVERIFY(x.f.addCategory("Alpha"));
    QVERIFY(x.f.addCategory("Zulu"));
    const QString path = x.writeDocument("one.txt", "see http://one.example/ here\n");
    ImportOptionsWindow& w = x.open();
    QSignalSpy finished(&w, &ImportOptionsWindow::importFinished);
    x.typeFileName(path);
    w.typeButtons().at(2)->click();
    w.methodButtons().at(2)->click();
    w.okButton()->click();
    CategoryAssignmentWindow* ask = nullptr;
    QTRY_VERIFY((ask = w.findChild<CategoryAssignmentWindow*>()) && ask->isVisible());
    x.forms.nameToAdd = QStringLiteral("Fresh");
    ask->insertButton()->click();
    // Clicked straight after Insert, with no event loop in between. The highlight must already
    // count as being on Fresh, between Alpha and Zulu; a row number kept from before would file
    // the location under a neighbour.
    ask->selectButton()->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(x.categoryOf().at("http://one.example/"), QStringLiteral("Fresh"));
}

void tst_ImportWindows::favouritesNotDefinedYet()
{
    ImportFixture x;
    ImportOptionsWindow& w = x.open();
    w.favouritesButton()->click();
    // Comparing the numbers first also proves that there is a message to index on the next line.
    QCOMPARE(x.f.shownNumbers(), std::vector<int>{24});
    QVERIFY(x.f.messages.shown()[0].text.contains("Read_IE_URLs"));
    QVERIFY(w.isVisible());
}

void tst_ImportWindows::cancelBetweenBatches()
{
    ImportFixture x;
    QByteArray text;
    for (int i = 0; i < 50; ++i)
        text += "http://site" + QByteArray::number(i) + ".example/\n";
    ImportOptions options;
    options.fileName = x.writeDocument("many.txt", text);
    options.type = ImportType::Text;
    options.categoryMethod = CategoryMethod::BestGuess;
    QWidget caller;
    caller.show();
    // The last argument sets the batch size: cancelled after one batch of the 50 addresses, the
    // run ends with exactly 5 added.
    auto* progress = new ImportProgress(*x.f.store, x.positions, x.forms, options, &caller, 5);
    ProgressWindow* window = progress->window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Processing Records"));
    QCOMPARE(window->lineText()->text(), QStringLiteral("Importing"));
    QSignalSpy finished(progress, &ImportProgress::progressFinished);
    // Cancel is clicked from inside the first batchDone, before the next batch can start. The
    // connection must be made before start(), and it ends with the window, which is its context
    // object.
    connect(window, &ProgressWindow::batchDone, window, [window] {
        QVERIFY(window->percentText()->text().endsWith(QStringLiteral("% Completed")));
        window->cancelButton()->click();
    });
    progress->start();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ImportResult>(), ImportResult::Cancelled);
    QCOMPARE(finished.at(0).at(1).value<ImportSummary>().added, qint64(5));
    // The store agrees with the summary: a batch that was finished before the cancel is kept, not
    // rolled back.
    QCOMPARE(x.f.store->locations().fileManager().records(), qint64(5));
    // The window's position is saved after a cancelled run as well.
    QVERIFY(x.positions.restore(QStringLiteral("ImportFile")).geometry.has_value());
}

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it.
QTEST_MAIN(tst_ImportWindows)
#include "tst_ImportWindows.moc"
