/*
 * Works the export window, its progress run, the error question and the help window as a user
 * would, with doubles for the desktop, file dialog and messages. Each test has an ExportFixture of
 * its own: settings are written before open() so that the window starts from them, and message
 * answers are queued before the click that leads to the question. OK saves the choices and starts
 * an export that runs on the event loop, so its outcome is awaited. Bare file names land in a
 * temporary directory shared by all tests here.
 */
#include "gui/common/HelpTextWindow.h"
#include "gui/common/ProgressWindow.h"
#include "gui/common/TextViewer.h"
#include "gui/desktop/SystemPrinter.h"
#include "gui/export/ExportErrorQuestion.h"
#include "gui/export/ExportOptionsWindow.h"
#include "gui/export/ExportProgress.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "platform/WindowPositionStore.h"
#include "support/DesktopDouble.h"
#include "support/FileDialogDouble.h"
#include "support/StoreFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// The export window on doubles of the desktop, in a store of its own.
struct ExportFixture
{
    StoreFixture f;
    DesktopDouble desktop;
    FileDialogDouble fileDialog;
    SystemPrinter printer;
    WindowPositionStore positions;
    // Counts calls of the function given to the window for ending the program; 0 means the program
    // was left running.
    int programEnds = 0;
    // Null until open(). Declared last so that it is destroyed first, while the store, position
    // store and doubles it was given still exist.
    std::unique_ptr<ExportOptionsWindow> window;

    // Makes a new IniFile for each call, so no object is kept between the test's own writes and
    // those of the window.
    IniFile settings() const { return IniFile(settingsFile(QStringLiteral("ZENDRL.INI"))); }
    void setExport(const QString& key, const QString& value)
    {
        settings().setValue(QStringLiteral("Export"), key, value);
    }
    QString exportSetting(const QString& key) const
    {
        return settings().value(QStringLiteral("Export"), key);
    }

    // The new window is built before the assignment destroys the old one, so a test that wants
    // them strictly one after the other resets `window` first. A reference returned earlier is
    // invalid after a second call.
    ExportOptionsWindow& open()
    {
        // One DesktopDouble fills three places, so a single log() serves for all of them.
        window = std::make_unique<ExportOptionsWindow>(
            *f.store, positions, ExportDesktop{desktop, desktop, desktop, fileDialog, printer},
            FrameBodyTags::With, [this] { ++programEnds; });
        window->show();
        return *window;
    }
    // Needs an open window. The name box has to be editable, as lineEdit() is null otherwise.
    void typeFileName(const QString& name)
    {
        QLineEdit* edit = window->fileNameBox()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, name);
        // Return enters the name, after which the box may show a changed one: "Sites" becomes
        // "sites.htm" or "sites.txt" depending on the type chosen. A full path with an extension
        // stays as typed.
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Adds the category News and `count` locations in it, stopping at the first failure; false
    // means the store may be partly filled.
    bool addLocations(int count)
    {
        bool ok = f.addCategory(QStringLiteral("News"));
        for (int i = 1; ok && i <= count; ++i)
            ok = f.addLocation(QStringLiteral("http://site%1.example/").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("News"),
                               QStringLiteral("Site %1").arg(i, 2, 10, QLatin1Char('0')));
        return ok;
    }
};

// Gives an empty array for a missing file as well as an empty one, so a caller should look for
// some expected text and not only for the absence of other text.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces a file that exists; true only if the whole of `bytes` was accepted.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_ExportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choicesRoundTripThroughTheSettings();
    void categoryControlsOnlyForSelected();
    void cancelledFileDialogEmptiesTheName();
    void launchQuestion_data();
    void launchQuestion();
    void missingFolderReportedAndTheWindowStays();
    void progressCancelledAfterAFewBatches_data();
    void progressCancelledAfterAFewBatches();
    void errorStopGoesOnOrEnds_data();
    void errorStopGoesOnOrEnds();
    void helpShowsExportTextFromTheRememberedDirectory();
    void helpWithoutExportText();

private:
    QTemporaryDir m_work; // the current directory: bare export names are written here
};

// Runs once, before the first test. Without it, names such as "sites.htm" would be written to
// whatever directory the program was started in.
void tst_ExportWindows::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_work.path()));
}

void tst_ExportWindows::choicesRoundTripThroughTheSettings()
{
    ExportFixture x;
    x.setExport("Name", "old.htm");
    x.setExport("Type", "ASCII");
    x.setExport("Categories", "Selected");
    x.setExport("Category", "News");
    x.setExport("SiteInfo", "0");
    x.setExport("Ratings", "1");
    QVERIFY(x.addLocations(3));
    // Added after News although it sorts before it, so that the category box shows which order it
    // uses.
    QVERIFY(x.f.addCategory("Arts"));

    ExportOptionsWindow& w = x.open();
    QCOMPARE(w.fileNameBox()->currentText(), QStringLiteral("old.htm"));
    QVERIFY(w.typeButton(ExportType::Ascii)->isChecked());
    QVERIFY(w.selectedButton()->isChecked());
    QCOMPARE(w.categoryBox()->currentText(), QStringLiteral("News"));
    QCOMPARE(w.categoryBox()->count(), 2);
    QCOMPARE(w.categoryBox()->itemText(1), QStringLiteral("Arts")); // stored order
    QVERIFY(!w.siteInfoBox()->isChecked());
    QVERIFY(w.ratingsBox()->isChecked());
    QVERIFY(w.locationOrderButton()->isChecked()); // no order stored

    w.typeButton(ExportType::HtmlSimple)->click();
    w.allButton()->click();
    w.descriptionOrderButton()->click();
    w.siteInfoBox()->click();
    // Typed after HTML - Simple was chosen, as the extension added follows the type.
    x.typeFileName("Sites");
    QCOMPARE(w.fileNameBox()->currentText(), QStringLiteral("sites.htm"));

    // Queued before the click, because the launch question is asked as soon as the export is done.
    // No keeps the file from being opened.
    x.f.messages.answerNext(MessageAnswer::No);
    w.okButton()->click();
    // The export goes on after click() returns; the question marks its end, so the file and
    // settings are checked only after it.
    QTRY_COMPARE(x.f.messages.shown().size(), std::size_t(1));
    QVERIFY(QFile::exists(QStringLiteral("sites.htm")));
    QCOMPARE(x.exportSetting("Name"), QStringLiteral("sites.htm"));
    QCOMPARE(x.exportSetting("Type"), QStringLiteral("HTML - Simple"));
    QCOMPARE(x.exportSetting("Categories"), QStringLiteral("All"));
    // The category is kept although All was chosen, ready for the next time Selected is used.
    QCOMPARE(x.exportSetting("Category"), QStringLiteral("News"));
    QCOMPARE(x.exportSetting("SiteInfo"), QStringLiteral("1"));
    QCOMPARE(x.exportSetting("Ratings"), QStringLiteral("1"));
    QCOMPARE(x.exportSetting("Order"), QStringLiteral("Description"));
    // Only the exported name joins the list; "old.htm" came from the settings and was replaced
    // before OK.
    QCOMPARE(w.fileNameBox()->count(), 1);
    QCOMPARE(w.fileNameBox()->itemText(0), QStringLiteral("sites.htm"));

    // Another window reads the same choices back.
    x.window.reset();
    // `w` refers to the window just destroyed, so only `again` may be used from here on.
    ExportOptionsWindow& again = x.open();
    QCOMPARE(again.fileNameBox()->currentText(), QStringLiteral("sites.htm"));
    QVERIFY(again.typeButton(ExportType::HtmlSimple)->isChecked());
    QVERIFY(again.allButton()->isChecked());
    QCOMPARE(again.categoryBox()->currentText(), QStringLiteral("News"));
    QVERIFY(again.descriptionOrderButton()->isChecked());
    QVERIFY(again.siteInfoBox()->isChecked());
    QVERIFY(again.ratingsBox()->isChecked());
}

void tst_ExportWindows::categoryControlsOnlyForSelected()
{
    ExportFixture x;
    x.setExport("Categories", "All");
    ExportOptionsWindow& w = x.open();
    QVERIFY(w.categoryPrompt()->isHidden());
    QVERIFY(w.categoryBox()->isHidden());
    w.selectedButton()->click();
    QVERIFY(w.categoryPrompt()->isVisible());
    QVERIFY(w.categoryBox()->isVisible());
    // choices() follows the buttons at once, without OK being pressed.
    QCOMPARE(w.choices().settings().categories.text(), QStringLiteral("Selected"));
    w.allButton()->click();
    QVERIFY(w.categoryPrompt()->isHidden());
    QVERIFY(w.categoryBox()->isHidden());
}

void tst_ExportWindows::cancelledFileDialogEmptiesTheName()
{
    ExportFixture x;
    x.setExport("Name", "ZNDMEXP.HTM");
    ExportOptionsWindow& w = x.open();
    // A widget has focus only in an active window, so the hasFocus() check further down depends on
    // this.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // A chosen name is taken as it is, and the remembered directory is current again.
    x.fileDialog.answerWith("/Data/My Sites");
    w.browseButton()->click();
    QCOMPARE(x.fileDialog.lastTitle, QStringLiteral("Choose a File"));
    QCOMPARE(x.fileDialog.lastTypes,
             (QStringList{"All Files (*.*)", "HTML files (*.htm)", "ASCII files (*.txt)"}));
    // Unlike a typed name, a chosen one keeps its capitals and gets no extension.
    QCOMPARE(w.fileNameBox()->currentText(), QStringLiteral("/Data/My Sites"));
    QCOMPARE(x.desktop.log(), QStringList{"cd /start"});

    // An empty answer stands for a cancelled dialog. It clears the box instead of leaving the
    // earlier name there.
    x.fileDialog.answerWith(QString());
    w.browseButton()->click();
    QCOMPARE(w.fileNameBox()->currentText(), QString());
    QVERIFY(w.choices().settings().fileName.isBlank());

    w.okButton()->click();
    // Checked without waiting: the blank name is refused within the click, before any export
    // starts.
    QCOMPARE(x.f.messages.shown().size(), std::size_t(1));
    QCOMPARE(x.f.messages.shown().front().level, MessageLevel::Notice);
    QCOMPARE(x.f.messages.shown().front().caption, QStringLiteral("Information Required"));
    QCOMPARE(x.f.messages.shown().front().text, QStringLiteral("You must enter an export file name."));
    QVERIFY(w.fileNameBox()->hasFocus());
    QCOMPARE(w.fileNameBox()->count(), 0); // nothing recorded
    // A refused OK leaves the stored settings as they were, even though the box is now empty.
    QCOMPARE(x.exportSetting("Name"), QStringLiteral("ZNDMEXP.HTM"));
    QVERIFY(!w.findChild<ProgressWindow*>());
}

void tst_ExportWindows::launchQuestion_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QStringList>("opened");
    // The texts are whole lines of the desktop double's log. With No, not a single "open" line may
    // appear.
    QTest::newRow("yes launches the file") << MessageAnswer::Yes << QStringList{"open sites.txt |  | "};
    QTest::newRow("no leaves it") << MessageAnswer::No << QStringList{};
}

void tst_ExportWindows::launchQuestion()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QStringList, opened);

    ExportFixture x;
    x.setExport("Type", "Comma-Delimited");
    x.setExport("Categories", "All");
    QVERIFY(x.addLocations(2));
    ExportOptionsWindow& w = x.open();
    x.typeFileName("Sites");
    x.desktop.accept("sites.txt");
    // Drops what opening the window logged, so that the log holds only what follows from OK.
    x.desktop.clearLog();
    x.f.messages.answerNext(answer);
    w.okButton()->click();
    QTRY_COMPARE(x.f.messages.shown().size(), std::size_t(1));
    const ScriptedMessages::Shown& question = x.f.messages.shown().front();
    QCOMPARE(question.level, MessageLevel::Question);
    QCOMPARE(question.caption, QStringLiteral("Export Complete"));
    QCOMPARE(question.text, QStringLiteral("Would you like to launch sites.txt now?"));
    // Other entries, such as changes of directory, are filtered out, as only the launch matters
    // here.
    QCOMPARE(x.desktop.log().filter(QStringLiteral("open ")), opened);
    // Each line holds category, address and description in quotes and ends with CR LF; the two
    // lines are the two locations added above.
    QCOMPARE(contents("sites.txt"), QByteArray("\"News\",\"http://site01.example/\",\"Site 01\"\r\n"
                                               "\"News\",\"http://site02.example/\",\"Site 02\"\r\n"));
    // The window stays open with its choices.
    QVERIFY(w.isVisible());
    QVERIFY(w.typeButton(ExportType::CommaDelimited)->isChecked());
    QCOMPARE(w.fileNameBox()->currentText(), QStringLiteral("sites.txt"));
    QCOMPARE(x.programEnds, 0);
}

void tst_ExportWindows::missingFolderReportedAndTheWindowStays()
{
    ExportFixture x;
    x.setExport("Type", "ASCII");
    x.setExport("Categories", "All");
    QVERIFY(x.addLocations(1));
    ExportOptionsWindow& w = x.open();
    // The folder "missing" is never created, so opening the file for writing fails.
    const QString name = m_work.filePath("missing/sites.txt");
    x.typeFileName(name);
    w.okButton()->click();
    QTRY_COMPARE(x.f.messages.shown().size(), std::size_t(1));
    const ScriptedMessages::Shown& shown = x.f.messages.shown().front();
    QCOMPARE(shown.level, MessageLevel::Notice);
    QCOMPARE(shown.caption, QStringLiteral("File Access Error"));
    QCOMPARE(shown.text, QStringLiteral("File (") + name +
                             QStringLiteral(") could not be opened.  Error: No such file or directory (5)."));
    // No launch question follows, the program goes on, and the window keeps the name to be mended.
    QTest::qWait(50);
    // The short wait gives a launch question sent later from the event loop time to appear; the
    // count must still be 1.
    QCOMPARE(x.f.messages.shown().size(), std::size_t(1));
    // A file that can't be opened is only reported: neither the reporter nor the window's own
    // function is asked to end the program.
    QVERIFY(!x.f.store->reporter().endRequested());
    QCOMPARE(x.programEnds, 0);
    QVERIFY(w.isVisible() && w.isEnabled());
    QCOMPARE(w.fileNameBox()->currentText(), name);
}

// The progress window's place is kept in a section that depends on the order, so each row looks
// for it under its own name.
void tst_ExportWindows::progressCancelledAfterAFewBatches_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("section");
    QTest::newRow("category order") << "Location"
                                    << "ExportFile";
    QTest::newRow("description order") << "Description"
                                       << "ExportFileDescription";
}

void tst_ExportWindows::progressCancelledAfterAFewBatches()
{
    QFETCH(QString, order);
    QFETCH(QString, section);

    ExportFixture x;
    // Ten locations in batches of two would take five batches, which leaves plenty to cut off
    // after the second.
    QVERIFY(x.addLocations(10));
    ExportSettings settings;
    settings.fileName = m_work.filePath("cancel.htm");
    settings.type = QStringLiteral("HTML - Table");
    settings.categories = QStringLiteral("All");
    settings.order = order;

    // Built directly from settings, without the options window, so that the batch size, the last
    // argument, can be set to 2.
    auto* progress =
        new ExportProgress(*x.f.store, x.positions,
                           ExportOptions::fromSettings(settings, QString(), FrameBodyTags::With), nullptr, 2);
    ProgressWindow* window = progress->window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Processing Records"));
    QCOMPARE(window->lineText()->text(), QStringLiteral("Exporting"));
    QSignalSpy finished(progress, &ExportProgress::progressFinished);
    QStringList texts;
    // The click comes inside the second batchDone, so the third batch never starts and `texts`
    // stays at two entries.
    connect(window, &ProgressWindow::batchDone, this, [&] {
        texts << window->percentText()->text();
        if (texts.size() == 2)
            window->cancelButton()->click();
    });
    progress->start();
    QCOMPARE(window->percentText()->text(), QStringLiteral("0% Completed"));
    QVERIFY(window->isVisible());
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().value<ExportResult>(), ExportResult::Cancelled);
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.first().endsWith(QStringLiteral("% Complete")));

    // Two batches of two, then the whole tail.
    const QByteArray written = contents(m_work.filePath("cancel.htm"));
    // Two batches of two cover sites 01 to 04, so 04 is the last one in the file and 05 must be
    // absent.
    QVERIFY(written.contains("http://site04.example/"));
    QVERIFY(!written.contains("http://site05.example/"));
    // The closing tags are written even after a cancel, so the shortened file is still a finished
    // page.
    QVERIFY(written.endsWith("<br><hr>\r\n</body></html>\r\n"));
    QVERIFY(x.positions.restore(section).geometry.has_value());
}

void tst_ExportWindows::errorStopGoesOnOrEnds_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<StopChoice>("choice");
    QTest::newRow("yes goes on") << MessageAnswer::Yes << StopChoice::GoOn;
    QTest::newRow("no ends the program") << MessageAnswer::No << StopChoice::EndProgram;
}

// Asks the question directly, without running an export. The answer is queued first, because
// stop() returns the choice from the same call.
void tst_ExportWindows::errorStopGoesOnOrEnds()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(StopChoice, choice);
    ExportFixture x;
    ExportErrorQuestion question(x.f.store->reporter().messageService());
    x.f.messages.answerNext(answer);
    QCOMPARE(question.stop(QStringLiteral("Error adding to sites.htm: No space left on device")), choice);
    QCOMPARE(x.f.messages.shown().front().level, MessageLevel::Question);
    // Only the start is compared: the error given comes first, and what follows it is not part of
    // this check.
    QVERIFY(x.f.messages.shown().front().text.startsWith(
        QStringLiteral("Error adding to sites.htm: No space left on device")));
}

void tst_ExportWindows::helpShowsExportTextFromTheRememberedDirectory()
{
    ExportFixture x;
    QTemporaryDir remembered;
    QVERIFY(write(remembered.filePath("export.txt"), "Exporting\r\n\r\nThe five layouts\r\n"));
    // Only this directory of the desktop double holds the text; the process itself stays in the
    // work directory. Finding the text proves that the remembered directory is the one searched.
    x.desktop.setCurrent(remembered.path());
    ExportOptionsWindow& w = x.open();
    // Leaves the log empty, so the single "cd" line checked next can only come from the Help
    // click.
    x.desktop.clearLog();
    w.helpButton()->click();
    QCOMPARE(x.desktop.log(), QStringList{"cd " + remembered.path()});
    auto* help = w.findChild<HelpTextWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Export Help"));
    // The blank line between the two texts is kept, while the line end that closes the file adds
    // no fourth line.
    QCOMPARE(help->viewer()->lines(), (QStringList{"Exporting", "", "The five layouts"}));
    QSignalSpy finished(help, &HelpTextWindow::finished);
    help->closeButton()->click();
    // No waiting is needed, as the window finishes within the click on its close button, and its
    // place is saved by then.
    QCOMPARE(finished.size(), 1);
    QVERIFY(x.positions.restore(QStringLiteral("ExportHelp")).geometry.has_value());
    QVERIFY(x.f.messages.shown().empty());
}

void tst_ExportWindows::helpWithoutExportText()
{
    ExportFixture x;
    QTemporaryDir empty;
    // The list names the only directory to search, and it is empty, so loading is bound to fail.
    auto* help = new HelpTextWindow(*x.f.store, x.positions, x.printer, HelpText::exportHelp(),
                                    {empty.path()}, nullptr);
    QSignalSpy finished(help, &HelpTextWindow::finished);
    help->start();
    // The failure is announced from within start(), before the event loop runs again.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!help->isVisible());
    QCOMPARE(x.f.messages.captions(), QStringList{"File Load Error"});
    // The system's own error text follows this beginning and may differ between platforms, so it
    // is left out of the comparison.
    QVERIFY(
        x.f.messages.shown().front().text.startsWith(QStringLiteral("export.txt File Load Error.  Error: ")));
    // A help window that was never shown saves no place, in contrast to the one closed in the test
    // before.
    QVERIFY(!x.positions.restore(QStringLiteral("ExportHelp")).geometry.has_value());
}

QTEST_MAIN(tst_ExportWindows)
#include "tst_ExportWindows.moc"
