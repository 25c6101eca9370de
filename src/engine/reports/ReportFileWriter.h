#pragma once

#include "engine/reports/ReportPage.h"
#include "engine/reports/TextMetrics.h"

#include <QString>

#include <memory>

namespace zendrel {

// A document file that takes a report's pages; it replaces its file only once committed.
class ReportDocument : public ReportPageSink
{
public:
    // False, with the reason in `error`, when the document could not be finished.
    virtual bool commit(QString& error) = 0;
};

// Makes report documents for the command line. Painting is the desktop's, so the program hands the
// command line a writer of its own.
class ReportFileWriter
{
public:
    virtual ~ReportFileWriter() = default;
    virtual const TextMetrics& metrics() const = 0;
    // A new document for `path`; nullptr, with the reason in `error`, when it cannot be written.
    virtual std::unique_ptr<ReportDocument> create(const QString& path, QString& error) = 0;
};

} // namespace zendrel
