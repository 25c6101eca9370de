/*
 * Prints from a TextViewer's popup menu into a PDF file and reads the text back with pdftotext, to
 * check that the print dialog starts from the program's own printer settings and leaves them in
 * place.
 */
#include "gui/common/TextViewer.h"
#include "gui/desktop/SystemPrinter.h"
#include "support/ScriptedMessages.h"
#include "support/TestFolder.h"

#include <QMenu>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// Compares the whole text, including the & that marks the shortcut letter, and does not look into
// submenus.
QAction* menuItem(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class tst_TextViewer : public QObject
{
    Q_OBJECT

private slots:
    void printStartsFromTheProgramsPrinter();
};

void tst_TextViewer::printStartsFromTheProgramsPrinter()
{
    // A missing tool fails the test instead of skipping it, so the printed output cannot go
    // unchecked unnoticed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(),
             "pdftotext (poppler-utils) is needed: scripts/install-deps.sh installs it");
    TestFolder folder;
    ScriptedMessages messages;
    SystemPrinter printer;
    // As "Print Setup" left it: a small landscape paper, and a PDF file standing in for the printer.
    const QString output = folder.file(QStringLiteral("lines.pdf"));
    // A reference to the shared printer, so what is set here is what the viewer will find.
    QPrinter& chosen = printer.printer();
    // Given a name ending in .pdf, QPrinter writes a PDF file instead of going to a device.
    chosen.setOutputFileName(output);
    const QPageLayout small(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8),
                            QPageLayout::Millimeter);
    QVERIFY(chosen.setPageLayout(small));

    QWidget window;
    TextViewer viewer(messages, printer, &window);
    viewer.setLines(
        {QStringLiteral("Exporting the catalogue"), QString(), QStringLiteral("The five layouts")});
    window.show();
    QAction* print = menuItem(viewer.popupMenu(), QStringLiteral("&Print"));
    QVERIFY(print);
    print->trigger();
    // Found straight after the trigger, so the dialog must open without blocking; a nested exec
    // would hold the test up here.
    auto* dialog = viewer.findChild<QPrintDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(dialog->windowModality() != Qt::NonModal);
    // It has to be the same object, not a copy with equal settings, so that choices made in the
    // dialog stay with the program's printer.
    QCOMPARE(dialog->printer(), &chosen);
    QVERIFY(dialog->printer()->pageLayout().isEquivalentTo(small));

    // Printing from the dialog writes the lines where the program's printer points.
    dialog->accept();
    QProcess reader;
    // The "-" sends the text to standard output. The file must be complete by now, as nothing
    // waits for printing after accept.
    reader.start(pdftotext, {output, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Exporting the catalogue")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("The five layouts")), qPrintable(text));
    // Printing must not have cleared or changed where the shared printer points.
    QCOMPARE(chosen.outputFileName(), output);
    QVERIFY(messages.shown().empty());
}

QTEST_MAIN(tst_TextViewer)
#include "tst_TextViewer.moc"
