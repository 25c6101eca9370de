#pragma once

#include "engine/reports/ReportPage.h"
#include "store/ProcedureNames.h"

#include <QPrintPreviewDialog>

#include <vector>

namespace zendrel {

class Printer;
class WindowPositionStore;

// The preview of a finished report, "Report Preview": the user pages, zooms and prints from it;
// closing it without printing prints nothing. It shows and prints the pages on the program's printer
// itself, so a print goes where "Print Setup" last pointed it, and a printer or paper chosen in the
// preview's own dialogs holds for every later print too. All the reports' previews share one entry in
// zndl.INI, "_PreviewWindow_": restored when a preview opens and stored when it closes. Frees itself
// when closed; the program's printer must outlive it.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    static constexpr const char* kSection = Procedure::PreviewWindow;

    ReportPreview(std::vector<ReportPage> pages, Printer& printer, WindowPositionStore& positions,
                  QWidget* parent);
    ~ReportPreview() override;

    // Shows the preview where its entry puts it; returns at once.
    void start();
    const std::vector<ReportPage>& pages() const { return m_pages; }

protected:
    void done(int result) override;

private:
    void paintPages(QPrinter* printer);

    std::vector<ReportPage> m_pages;
    WindowPositionStore& m_positions;
    bool m_stored = false;
};

} // namespace zendrel
