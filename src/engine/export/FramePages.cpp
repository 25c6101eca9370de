/*
 * Passes page lines on to one shared output file and turns a failed opening into a report worded
 * by the kind of page.
 */
#include "engine/export/FramePages.h"

namespace zendrel {

FramePages::FramePages(ExportOutputFile& file, ExportFailures& failures) : m_file(file), m_failures(failures)
{
}

void FramePages::openPage(const QString& name, Page page)
{
    // Once the program is ending, no further page is opened or reported.
    if (m_failures.programEnding())
        return;
    if (m_file.open(name))
        return;
    m_failures.report(page == Page::FurtherCategory ? QStringLiteral("Error adding to ")
                                                    : QStringLiteral("Error opening "),
                      name, m_file.openError());
}

void FramePages::addLine(const QString& line)
{
    m_file.addLine(line);
}

void FramePages::closePage()
{
    m_file.close();
}

} // namespace zendrel
