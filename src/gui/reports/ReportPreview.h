#pragma once

#include "engine/app/Procedures.h"
#include "engine/reports/ReportPage.h"

#include <QPrinter>
#include <QPrintPreviewDialog>

#include <memory>
#include <vector>

namespace zendrel {

class WindowPositionStore;

// The preview of a finished report, "Report Preview": the user pages, zooms and prints from it;
// closing it without printing prints nothing. It prints on its own printer, set up as the program's
// printer is when the preview opens (the printer and page that "Print Setup" chose); the printer and
// page chosen for a print are the program's printer afterwards. All the reports' previews share one
// entry in zndl.INI, "_PreviewWindow_": restored when a preview opens and stored when it closes. Frees
// itself when closed; the program's printer must outlive it.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    static constexpr const char* kSection = Procedure::PreviewWindow;

    ReportPreview(std::vector<ReportPage> pages, QPrinter& setup, WindowPositionStore& positions,
                  QWidget* parent);
    ~ReportPreview() override;

    // Shows the preview where its entry puts it; returns at once.
    void start();
    const std::vector<ReportPage>& pages() const { return m_pages; }

protected:
    void done(int result) override;

private:
    ReportPreview(std::unique_ptr<QPrinter> printer, QPrinter& setup, std::vector<ReportPage> pages,
                  WindowPositionStore& positions, QWidget* parent);
    void paintPages(QPrinter* printer);

    QPrinter& m_setup;
    std::unique_ptr<QPrinter> m_printer;
    std::vector<ReportPage> m_pages;
    WindowPositionStore& m_positions;
    bool m_stored = false;
};

} // namespace zendrel
