// Measures a printed report written as PDF against the bare work beneath it, in one run on generated
// data: 100,000 locations in description order. The floor reads the same rows in the same order with
// raw SQLite and paints as many text items (and the same rules and boxes) with QPainter on a
// QPdfWriter, without measuring or cutting anything. Prints each time, their ratio, and how much the
// heap in use grows while the report is written, at a quarter, half and all of the reading.
// Exit status: 0 when the ratio meets its goal, 1 when it misses it, 2 when a step failed.
//
// Usage: zendrel_report_bench [LOCATIONS] [--keep DIR]   (--keep leaves the catalogue in DIR for a look)

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/reports/ReportRun.h"
#include "gui/reports/PdfReportFile.h"
#include "gui/reports/QtTextMetrics.h"
#include "LocationGenerator.h"
#include "platform/MessageService.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sqlite3.h>

#include <chrono>

using namespace zendrel;

namespace {

using Clock = std::chrono::steady_clock;
// The ratio is compared with this value twice in main, once for the note in the table and once for
// the exit status. The note's text "(goal 1.5)" is a literal there, so change both together.
constexpr double kGoal = 1.5;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// uordblks counts the bytes in blocks that are allocated now, not freed memory the allocator still
// holds, so the difference of two calls shows what was kept between them. mallinfo2 belongs to
// glibc.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// Prints each message and answers Ok at once, so a run started from a script never waits for a
// person.
class QuietMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel, const QString& caption, const QString& text) override
    {
        out() << "message: " << caption << ": " << text << Qt::endl;
        return MessageAnswer::Ok;
    }
};

// Adds the generated locations in one transaction. It returns false at the first record that is
// refused, before the commit is reached.
bool fill(Store& store, int count)
{
    bench::LocationGenerator generator;
    FileManager& urls = store.locations().fileManager();
    // The file has to be open before the loop, which uses the pointer from file() without checking
    // it.
    if (!urls.ensureOpen())
        return false;
    EngineTransaction transaction(store.engine(), 5000);
    StoredRecord stored;
    for (const LocationRecord& r :
         generator.locations(count, bench::LocationGenerator::bigCategory(), count / 10))
        if (!urls.file()->add(r.toValues(), &stored).ok())
            return false;
    return transaction.commit().ok();
}

// The floor: the ordered read and the painting, nothing else.
qint64 floorReport(const QString& database, const QString& pdfPath)
{
    sqlite3* db = nullptr;
    // A read-only connection of the floor's own, so nothing of the program's engine is in the
    // measured path.
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    // The columns are selected in the order of the layout's fields, which lets the painting below
    // use LocationField values as column numbers. A column added in front of the others here would
    // shift all of them.
    const FileLayout& layout = locationsLayout();
    const KeyDef& key = layout.keys[std::size_t(LocationKey::ByDescription)];
    QStringList columns;
    for (const FieldDef& f : layout.fields)
        columns << sqlIdentifier(StructureCheck::columnName(f));
    // The filter and the sort terms come from the layout's own key definition, so the floor
    // follows the definition when it changes. The rowid at the end gives rows with equal keys a
    // fixed order.
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM main.data WHERE ") + StructureCheck::blankFilter(layout, key) +
                        QStringLiteral(" ORDER BY ") +
                        StructureCheck::keyTerms(layout, key).join(QStringLiteral(", ")) +
                        QStringLiteral(", rowid");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QPdfWriter pdf(pdfPath);
    // Without margins the painter's origin is the corner of the paper, and the coordinates below
    // count from there.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&pdf);
    // Positions are written in thousandths of an inch: at 1200 dots per inch this is 1.2, and x =
    // 1000 becomes dot 1200, one inch from the left edge.
    const double dots = pdf.resolution() / 1000.0;
    const auto rect = [dots](int x, int y, int w, int h) {
        return QRectF(x * dots, y * dots, w * dots, h * dots);
    };
    QFont font = QtTextMetrics::qtFont(ReportFont{});
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    QFont small = font;
    small.setPointSizeF(8);
    // Single line and no clipping: Qt neither wraps the text nor cuts it to its rectangle, which
    // keeps that work out of the floor.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    // Copies the bytes into the QString, because SQLite's pointer holds only until the next step.
    // A NULL column has length 0 and gives an empty string.
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    };
    qint64 rows = 0;
    // Starts as a full page, so that the first row takes the branch that paints the headings. With
    // no rows at all no heading is painted.
    int band = 14;
    int page = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (band == 14) {
            // The writer begins with a page already there; a new one is asked for from the second
            // page on. At 14 rows a page, 100,000 rows take 7,143 pages.
            if (page > 0)
                pdf.newPage();
            ++page;
            band = 0;
            painter.setFont(bold);
            painter.drawText(rect(1000, 1020, 6000, 220), Qt::AlignHCenter | Qt::AlignTop,
                             QStringLiteral("URLs by Description"));
            painter.setBrush(QColor(192, 192, 192));
            painter.drawRect(rect(1000, 1260, 6000, 460));
            painter.setBrush(Qt::NoBrush);
            painter.setFont(font);
            // The floor is timed for the number of text items, not for its looks, so the five
            // headings share one rectangle.
            for (const char* heading : {"Description", "Keyword", "Location", "Category", "Rating"})
                painter.drawText(rect(1052, 1310, 1400, 170), flags, QString::fromLatin1(heading));
            painter.setFont(small);
            painter.drawText(rect(6250, 9030, 700, 135), flags, QStringLiteral("Page %1").arg(page, 4));
            painter.setFont(font);
        }
        // Band 0 starts at 1720, where the heading box ends (1260 + 460). Band 13 starts at 8350
        // and ends at 8860, above the page number at 9030.
        const int top = 1720 + band * 510;
        painter.drawText(rect(1052, top + 52, 4375, 167), flags, text(LocationField::Description));
        painter.drawText(rect(5469, top + 52, 1400, 170), flags, text(LocationField::Keyword));
        painter.drawText(rect(1052, top + 219, 4396, 167), flags, text(LocationField::Location));
        painter.drawText(rect(5469, top + 219, 1125, 167), flags, text(LocationField::Category));
        painter.drawText(
            rect(6667, top + 219, 271, 167), flags,
            QString::number(sqlite3_column_int64(stmt, LocationField::Rating)).rightJustified(2));
        painter.drawLine(rect(1031, top + 458, 5900, 0).topLeft(), rect(1031, top + 458, 5900, 0).topRight());
        ++band;
        ++rows;
    }
    // Ending the painter finishes the PDF, and it happens inside the call that main times, as the
    // program's commit does on its side.
    painter.end();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is built, which picks its platform plugin then.
    // A value already set by the caller is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // The count is taken only from the first argument: "50000 --keep DIR" gives 50000, while
    // "--keep DIR" alone gives 100000.
    const int count = !args.isEmpty() && !args[0].startsWith(QLatin1Char('-')) ? args[0].toInt() : 100000;
    QTemporaryDir folder;
    const qsizetype keep = args.indexOf(QStringLiteral("--keep"));
    // Only the catalogue moves to DIR. Both PDF files go to the temporary folder in either case,
    // and a --keep with nothing after it is ignored.
    const QString dataFolder = keep >= 0 && keep + 1 < args.size() ? args[keep + 1] : folder.path();
    QuietMessages messages;
    Store store(dataFolder, messages);
    store.locations().open();
    if (!fill(store, count)) {
        out() << "could not build the catalogue" << Qt::endl;
        return 2;
    }
    out() << "report of " << count << " locations by description, as PDF" << Qt::endl;

    // The floor first, so that the file's pages are in the cache for both.
    Clock::time_point start = Clock::now();
    const qint64 floorRows =
        floorReport(store.dataFilePath(QStringLiteral("URL_L")), folder.filePath("floor.pdf"));
    const double floorMs = msSince(start);
    if (floorRows < 0) {
        out() << "the floor failed" << Qt::endl;
        return 2;
    }

    // The reading and the layout alone, the pages dropped: where the program's time goes.
    class DroppedPages : public ReportPageSink
    {
    public:
        void page(ReportPage) override {}
    } dropped;
    start = Clock::now();
    {
        QtTextMetrics metrics;
        ReportRun layoutOnly(store, ReportKind::ByDescription, metrics, dropped);
        if (layoutOnly.run() != ReportResult::Completed)
            return 2;
    }
    const double layoutMs = msSince(start);

    // Taken after the layout-only run has ended and its objects are gone, so what that run left
    // behind is not counted as growth of the PDF run.
    const qint64 heapBefore = heapInUse();
    QList<qint64> growth;
    // The clock covers the metrics, the opening of the PDF, the run and the commit, to match the
    // floor, which also sets up its fonts and finishes its file while timed.
    start = Clock::now();
    QtTextMetrics metrics;
    PdfReportFile pdf(folder.filePath("report.pdf"));
    if (!pdf.open())
        return 2;
    ReportRun run(store, ReportKind::ByDescription, metrics, pdf);
    if (!run.start())
        return 2;
    int nextMark = 25;
    while (run.processBatch() == ReportRun::Batch::More) {
        // At most one mark is passed per batch: a batch that jumps from 20 to 60 percent is
        // recorded once, and the mark at 50 is met after the next batch.
        if (run.percentDone() >= nextMark) {
            growth << heapInUse() - heapBefore;
            nextMark += 25;
        }
    }
    QString error;
    // The PDF is committed only when the run completed; if the run itself failed, error is still
    // empty in the message.
    if (run.finish() != ReportResult::Completed || !pdf.commit(error)) {
        out() << "the report failed " << error << Qt::endl;
        return 2;
    }
    growth << heapInUse() - heapBefore;
    const double programMs = msSince(start);

    const double ratio = programMs / floorMs;
    out() << QStringLiteral("%1 %2 %3 %4")
                 .arg(QStringLiteral("step"), -28)
                 .arg(QStringLiteral("program ms"), 12)
                 .arg(QStringLiteral("floor ms"), 12)
                 .arg(QStringLiteral("ratio"), 8)
          << Qt::endl;
    out() << QStringLiteral("%1 %2 %3 %4")
                 .arg(QStringLiteral("report to PDF (") + QString::number(floorRows) + ")", -28)
                 .arg(programMs, 12, 'f', 0)
                 .arg(floorMs, 12, 'f', 0)
                 .arg(ratio, 8, 'f', 2)
          << (ratio <= kGoal ? "" : "  (goal 1.5)") << Qt::endl;
    out() << QStringLiteral("%1 %2")
                 .arg(QStringLiteral("  of it: read and lay out"), -28)
                 .arg(layoutMs, 12, 'f', 0)
          << Qt::endl;
    out() << "heap growth while writing (KiB, at 25/50/75/100% of the reading and at the end):";
    for (qint64 g : growth)
        out() << ' ' << g / 1024;
    out() << Qt::endl;
    return ratio <= kGoal ? 0 : 1;
}
