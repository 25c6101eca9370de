#pragma once

#include "engine/reports/ReportPage.h"

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace zendrel {

// Paints report pages on a printer, a preview or a PDF writer: thousandths of an inch from the
// paper's corner become the device's pixels, wherever the device's printable area begins.
namespace ReportPainter {

// Paints one page on a painter that is active on `device`.
void paintPage(QPainter& painter, const QPagedPaintDevice& device, const ReportPage& page);
// Paints every page, each after the first on a new sheet; false when the painter cannot start.
bool paintAll(QPagedPaintDevice& device, const std::vector<ReportPage>& pages);

} // namespace ReportPainter

} // namespace zendrel
