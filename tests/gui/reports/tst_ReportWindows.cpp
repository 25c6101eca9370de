/*
 * Runs the same reports two ways: as PDF files read back through the pdftotext tool, and through
 * the progress and preview windows. The PDF tests go through ReportFixture, where a ReportRun
 * fills a PdfReportFile and the file's text is then compared. The window tests put a ReportWindow
 * on the same fixture, attach signal spies and let the event loop run until reportFinished brings
 * a result and a preview pointer. Store, window positions and printer all belong to the fixture,
 * so a second report in the same test finds what the first one left there. Windows and previews
 * refer to the fixture and have to be gone before it is.
 */
#include "engine/reports/ReportRun.h"
#include "gui/common/ProgressWindow.h"
#include "gui/desktop/SystemPrinter.h"
#include "gui/reports/PdfReportFile.h"
#include "gui/reports/QtTextMetrics.h"
#include "gui/reports/ReportPreview.h"
#include "gui/reports/ReportProgress.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// The spies keep signal arguments as QVariant; with these declarations value<>() can take the
// result and the preview pointer back out.
Q_DECLARE_METATYPE(zendrel::ReportResult)
Q_DECLARE_METATYPE(zendrel::ReportPreview*)

namespace {

struct ReportFixture
{
    StoreFixture f;
    // Stands after f because its path is built from f.folder, and members are initialised in the
    // order they are declared.
    WindowPositionStore positions{f.folder.settingsPath() + QStringLiteral("/zndl.INI")};
    // Handed by reference to each ReportWindow, so paper and output file set here reach every
    // report of the test.
    SystemPrinter printer;

    // Adds the category first, since each location names it, and stops at the first add that fails
    // because ok is part of the loop's condition.
    bool addLocations(int count)
    {
        bool ok = f.addCategory(QStringLiteral("News"));
        for (int i = 1; ok && i <= count; ++i)
            ok = f.addLocation(QStringLiteral("http://site%1.example/").arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("News"), QStringLiteral("Site %1").arg(i), i % 10,
                               QStringLiteral("http"));
        return ok;
    }

    QString pdfPath() const { return f.folder.file(QStringLiteral("report.pdf")); }

    // Writes the report as PDF; an empty text, or what went wrong.
    QString writePdf(ReportKind kind)
    {
        PdfReportFile pdf(pdfPath());
        if (!pdf.open())
            return QStringLiteral("cannot open: ") + pdf.error();
        QtTextMetrics metrics;
        ReportRun run(*f.store, kind, metrics, pdf);
        QString error;
        // commit() is reached only after a completed run. A run that ends otherwise leaves error
        // empty, and the text returned is then just the prefix.
        if (run.run() != ReportResult::Completed || !pdf.commit(error))
            return QStringLiteral("not written: ") + error;
        return QString();
    }

    // Failures come back as text in place of the report: the caller's check then fails and prints
    // the reason, with no separate error path.
    static QString pdftotext(const QStringList& options, const QString& path)
    {
        QProcess reader;
        // The "-" as output name makes pdftotext write to standard output, where the text is read
        // below.
        reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                     options + QStringList{path, QStringLiteral("-")});
        // waitForFinished() is also false when the program could not be started, so that case ends
        // here too.
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(reader.readAllStandardError());
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    // The report's text as pdftotext lays it out, pages apart at form feeds.
    QString pdfText(ReportKind kind)
    {
        const QString failure = writePdf(kind);
        return failure.isEmpty() ? pdftotext({QStringLiteral("-layout")}, pdfPath()) : failure;
    }
};

// A report in its progress window, as the frame shows it; the window holds the report.
struct ReportWindow
{
    // report is created first and window then takes over what report->window() returns; the order
    // of the two members below makes this work. A small batchRecords splits the run into more
    // batches, which tests use to watch or stop it midway.
    ReportWindow(ReportFixture& r, ReportKind kind, int batchRecords = ReportRun::kBatchRecords)
        : report(new ReportProgress(*r.f.store, kind, r.positions, r.printer, batchRecords)),
          window(report->window())
    {
    }

    // Not deleted here: it is valid only as long as window lives.
    ReportProgress* report;
    std::unique_ptr<ProgressWindow> window;
};

} // namespace

class tst_ReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfShowsTitleFieldsAndPageNumbers();
    void pdfCutsTheFields();
    void pdfOfTheCategories();
    void pageNumbersKeepTheirBlanks();
    void arialOrItsStandIn();
    void completedReportOpensThePreview();
    void previewPrintsOnTheProgramsPrinter();
    void cancelPrintsNothing();
    void emptyFileShowsMessage22();
};

// Qt Test runs this ahead of the tests and runs none of them if it fails, so a missing tool is
// reported once and not by each PDF test.
void tst_ReportWindows::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed: scripts/install-deps.sh installs it");
}

void tst_ReportWindows::pdfShowsTitleFieldsAndPageNumbers()
{
    ReportFixture r;
    QVERIFY(r.addLocations(15));
    const QString text = r.pdfText(ReportKind::ByLocation);
    // pdftotext puts a form feed after each page, the last one included; skipping empty parts
    // drops the piece behind it.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2); // 14 locations to a page
    QVERIFY2(pages[0].contains(QStringLiteral("URLs by Location")), qPrintable(text));
    QVERIFY(pages[1].contains(QStringLiteral("URLs by Location")));
    for (const QString heading : {"Location", "Category", "Rating", "Description", "Keyword"})
        QVERIFY2(pages[0].contains(heading), qPrintable(heading));
    QVERIFY(pages[0].contains(QStringLiteral("http://site001.example/")));
    QVERIFY(pages[0].contains(QStringLiteral("Site 14")));
    QVERIFY(!pages[0].contains(QStringLiteral("http://site015.example/")));
    QVERIFY(pages[1].contains(QStringLiteral("http://site015.example/")));
    // Asking for the line break right after the number keeps "Page 1" from matching "Page 12".
    static const QRegularExpression pageOne(QStringLiteral("\\n +Page +1\\n")),
        pageTwo(QStringLiteral("\\n +Page +2\\n"));
    QVERIFY2(pageOne.match(pages[0]).hasMatch(), qPrintable(pages[0].right(200)));
    QVERIFY(pageTwo.match(pages[1]).hasMatch());
    // The first line of a band: location, category and rating on one line of text.
    static const QRegularExpression firstLine(QStringLiteral("http://site001\\.example/ +News +1\\b"));
    // The rating of site001 is 1 % 10 = 1, and the closing \b refuses a longer number such as 10.
    QVERIFY2(firstLine.match(pages[0]).hasMatch(), qPrintable(pages[0]));
}

void tst_ReportWindows::pdfCutsTheFields()
{
    // Narrow letters, so that the box holds more than the 100 characters printed of a location.
    ReportFixture r;
    QVERIFY(r.f.addCategory(QStringLiteral("News")));
    // 7 + 143 = 150 characters, half as many again as are printed.
    const QString location = QStringLiteral("http://") + QString(143, QLatin1Char('l'));
    // 5 + 95 = 100 characters exactly: a limit of 100 would leave it whole, so only the width of
    // the box can shorten it.
    const QString description = QStringLiteral("Wide ") + QString(95, QLatin1Char('W'));
    QVERIFY(r.f.addLocation(location, QStringLiteral("News"), description, 5, QStringLiteral("keyword")));
    const QString text = r.pdfText(ReportKind::ByLocation);
    // The blank after the 100th character shows that the field ends there; the next check rules
    // out a 101st.
    QVERIFY2(text.contains(location.left(100) + QLatin1Char(' ')), qPrintable(text));
    QVERIFY(!text.contains(location.left(101)));
    // A wide description is cut where its box ends, well before 100 characters: "Wide " and 30 W
    // (0.944 of the em each) fill the 4375 thousandths of its box in 10-point Arial.
    static const QRegularExpression wide(QStringLiteral("Wide (W+) "));
    const QRegularExpressionMatch m = wide.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    // In points, 30 W take 283.2 and "Wide " about 25.6, together 308.8 of the 315 in the box. One
    // more W would need 318.2.
    QCOMPARE(m.captured(1).size(), 30);
}

void tst_ReportWindows::pdfOfTheCategories()
{
    ReportFixture r;
    QVERIFY(r.f.addCategory(QStringLiteral("News"), QStringLiteral("Daily papers\r\nand a second line")));
    const QString text = r.pdfText(ReportKind::Categories);
    QVERIFY2(text.contains(QStringLiteral("Categories")), qPrintable(text));
    // Name and first description line must share one line of text, as they do in a band of the
    // report.
    static const QRegularExpression band(QStringLiteral("News +Daily papers"));
    QVERIFY2(band.match(text).hasMatch(), qPrintable(text));
    // Only what fits in the description's box.
    QVERIFY(!text.contains(QStringLiteral("second line")));
    QVERIFY(text.contains(QStringLiteral("Page")));
}

void tst_ReportWindows::pageNumbersKeepTheirBlanks()
{
    // The footer's number stands in four positions: pdftotext's word boxes show the blanks between
    // "Page" and the number as the gap, four blanks before 1, three before 12, of 8-point Arial (a
    // blank is 0.2778 of the em).
    ReportFixture r;
    // 155 locations fill eleven pages of 14 and put one on a twelfth, which gives page numbers of
    // one and of two digits.
    QVERIFY(r.addLocations(14 * 11 + 1));
    // Success is an empty string, so a failure shows its own text in the comparison.
    QCOMPARE(r.writePdf(ReportKind::ByKeyword), QString());
    const QString boxes = ReportFixture::pdftotext({QStringLiteral("-bbox")}, r.pdfPath());
    // The first piece is the document's head before any page; without mid(1) each index would be
    // one page off.
    const QStringList pages = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(pages.size(), 12);
    // Captures the right edge of "Page", the left edge of the word after it, and that word itself.
    static const QRegularExpression footer(
        QStringLiteral("xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">Page</word>\\s*"
                       "<word xMin=\"([0-9.]+)\"[^>]*>([0-9]+)</word>"));
    // 2.2224 points, so four blanks make 8.89 and three make 6.67. The tolerance of 0.3 is far
    // below one blank, and a count that is off by one fails.
    const double blank = 0.2778 * 8;
    for (int n : {1, 12}) {
        const QRegularExpressionMatch m = footer.match(pages[n - 1]);
        QVERIFY2(m.hasMatch(), qPrintable(pages[n - 1].right(600)));
        QCOMPARE(m.captured(3), QString::number(n));
        const double gap = m.captured(2).toDouble() - m.captured(1).toDouble();
        // One blank follows "Page" and the rest pad the number to four positions: 1 + 3 before one
        // digit, 1 + 2 before two.
        const int blanks = n < 10 ? 4 : 3;
        QVERIFY2(qAbs(gap - blanks * blank) < 0.3, qPrintable(QString::number(gap)));
    }
}

void tst_ReportWindows::arialOrItsStandIn()
{
    // QFontInfo tells the font really found, not the one asked for. Liberation Sans has the letter
    // widths of Arial, so the widths worked out in the PDF tests hold with either.
    const QFontInfo info(QtTextMetrics::qtFont(ReportFont{}));
    QVERIFY2(info.family() == QLatin1String("Arial") || info.family() == QLatin1String("Liberation Sans"),
             qPrintable(info.family()));
}

void tst_ReportWindows::completedReportOpensThePreview()
{
    ReportFixture r;
    QVERIFY(r.addLocations(20));
    ReportWindow opened(r, ReportKind::ByRating, 5);
    ProgressWindow& window = *opened.window;
    // The spy has to be connected before the event loop runs, and wait() succeeds only for a
    // signal that arrives during the wait.
    QSignalSpy finished(opened.report, &ReportProgress::reportFinished);
    QSignalSpy batches(&window, &ProgressWindow::batchDone);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Report Progress..."));
    QVERIFY(finished.wait());
    // 20 locations in batches of 5 need at least four batches.
    QVERIFY(batches.size() >= 4);
    QCOMPARE(finished.at(0).at(0).value<ReportResult>(), ReportResult::Completed);
    QCOMPARE(window.progressBar()->value(), 100);
    QCOMPARE(window.percentText()->text(), QStringLiteral("100% Complete"));
    QVERIFY(!window.isVisible());

    // A QPointer turns null when its object is deleted, which is how the test sees below that the
    // closed preview is gone.
    QPointer<ReportPreview> preview = finished.at(0).at(1).value<ReportPreview*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Report Preview"));
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->pages().size(), std::size_t(2));
    preview->setGeometry(40, 50, 700, 600);
    preview->close();
    // The deletion comes through the event loop, so this keeps it running until the pointer is
    // null or the time is up.
    QTRY_VERIFY(!preview);
    IniFile ini(r.positions.path());
    QCOMPARE(ini.value(QStringLiteral("_PreviewWindow_"), QStringLiteral("Width")), QStringLiteral("700"));
    QVERIFY(r.f.messages.shown().empty());

    // The next preview opens where the last one was.
    ReportWindow again(r, ReportKind::ByKeyword);
    QSignalSpy finishedAgain(again.report, &ReportProgress::reportFinished);
    QVERIFY(finishedAgain.wait());
    QPointer<ReportPreview> second = finishedAgain.at(0).at(1).value<ReportPreview*>();
    QVERIFY(second);
    QCOMPARE(second->size(), QSize(700, 600));
    second->close();
}

void tst_ReportWindows::previewPrintsOnTheProgramsPrinter()
{
    ReportFixture r;
    QVERIFY(r.addLocations(20));
    // As "Print Setup" left it: a small landscape paper, and a PDF file standing in for the printer.
    QPrinter& chosen = r.printer.printer();
    // A name ending in .pdf switches QPrinter to writing a PDF file.
    chosen.setOutputFileName(r.pdfPath());
    const QPageLayout small(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8),
                            QPageLayout::Millimeter);
    QVERIFY(chosen.setPageLayout(small));

    ReportWindow first(r, ReportKind::ByRating);
    QSignalSpy finished(first.report, &ReportProgress::reportFinished);
    QVERIFY(finished.wait());
    QPointer<ReportPreview> preview = finished.at(0).at(1).value<ReportPreview*>();
    // Declared ahead of its use so that the guard below can cover it from the start; while null,
    // deleting it does nothing.
    QPointer<ReportPreview> second;
    // The previews print on the fixture's printer: none may outlive it.
    const auto closeLeftOver = qScopeGuard([&] {
        // Runs on every way out, also when a failed QVERIFY returns early. The guard was made
        // after r, so it acts before the fixture and its printer are destroyed.
        delete preview;
        delete second;
    });
    QVERIFY(preview);
    // Compares addresses: the preview has to use this very printer, not a copy with the same
    // settings.
    QCOMPARE(preview->printer(), &chosen);
    QCOMPARE(preview->printer()->outputFileName(), r.pdfPath());
    QVERIFY(preview->printer()->pageLayout().isEquivalentTo(small));

    // The preview's print goes to that printer: both pages of the report are in its file.
    auto* shown = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(shown);
    // Prints without a dialog, straight to the preview's printer, and the file is read right
    // after.
    shown->print();
    const QString text = ReportFixture::pdftotext({QStringLiteral("-layout")}, r.pdfPath());
    QVERIFY2(text.contains(QStringLiteral("URLs by Rating")), qPrintable(text));
    // One form feed a page: 14 locations on the first and 6 on the second.
    QCOMPARE(text.count(QLatin1Char('\f')), 2);

    // A paper chosen in the preview's own dialogs holds for the next report.
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                             QPageLayout::Millimeter);
    // Set through the preview's pointer, yet it changes the fixture's printer, and that carries
    // the paper over to the next report.
    QVERIFY(preview->printer()->setPageLayout(letter));
    preview->close();
    QTRY_VERIFY(!preview);
    ReportWindow next(r, ReportKind::ByKeyword);
    QSignalSpy nextFinished(next.report, &ReportProgress::reportFinished);
    QVERIFY(nextFinished.wait());
    second = nextFinished.at(0).at(1).value<ReportPreview*>();
    QVERIFY(second);
    QCOMPARE(second->printer(), &chosen);
    QVERIFY(second->printer()->pageLayout().isEquivalentTo(letter));
    second->close();
}

void tst_ReportWindows::cancelPrintsNothing()
{
    ReportFixture r;
    QVERIFY(r.addLocations(40));
    // One record a batch makes a run of 40 records long enough to be caught between two batches.
    ReportWindow opened(r, ReportKind::ByLocation, 1);
    ProgressWindow& window = *opened.window;
    QSignalSpy finished(opened.report, &ReportProgress::reportFinished);
    window.show();
    QSignalSpy batches(&window, &ProgressWindow::batchDone);
    QVERIFY(batches.wait());
    QVERIFY(finished.isEmpty());
    QVERIFY(window.progressBar()->value() > 0);
    QVERIFY(window.percentText()->text().endsWith(QStringLiteral("% Complete")));
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    // No wait before this check: the click has to end the report before it returns.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ReportResult>(), ReportResult::Cancelled);
    QVERIFY(!finished.at(0).at(1).value<ReportPreview*>());
    // Gives postponed work a chance to run, so that a preview opened late would still be caught
    // below.
    QTest::qWait(20);
    QVERIFY(!window.isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ReportPreview*>(w) || !w->isVisible());
}

void tst_ReportWindows::emptyFileShowsMessage22()
{
    ReportFixture r;
    // The fixture starts without categories, so this report finds no record.
    ReportWindow opened(r, ReportKind::Categories);
    ProgressWindow& window = *opened.window;
    QSignalSpy finished(opened.report, &ReportProgress::reportFinished);
    window.show();
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0).at(0).value<ReportResult>(), ReportResult::NoRecords);
    QVERIFY(!finished.at(0).at(1).value<ReportPreview*>());
    // Exactly one message, number 22. A mismatch returns here, so front() below has an element to
    // read.
    QCOMPARE(r.f.shownNumbers(), std::vector<int>{22});
    QCOMPARE(r.f.messages.shown().front().text, QStringLiteral("There are no records available to process."));
}

// Builds a QApplication, which the windows of these tests need.
QTEST_MAIN(tst_ReportWindows)
#include "tst_ReportWindows.moc"
