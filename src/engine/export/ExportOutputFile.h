#pragma once

#include "engine/export/ErrorStop.h"
#include "engine/export/ExportSinks.h"
#include "engine/export/StagedFiles.h"
#include "store/LineFileManager.h"

namespace zendrel {

// The failures of one run go to one error stop; once the user has chosen there to end the program,
// nothing more is written or asked.
class ExportFailures
{
public:
    explicit ExportFailures(ErrorStop& stop) : m_stop(stop) {}

    // "Error adding to " or "Error opening ", the file's name, ": " and the error's text.
    void report(const QString& words, const QString& fileName, const QString& error);
    bool programEnding() const { return m_programEnding; }

private:
    ErrorStop& m_stop;
    bool m_programEnding = false;
};

// One output file of a run, written through its line file under a staging name (StagedFiles) and
// moved into place when the run commits. A failed write is reported as "Error adding to " the final
// name; the run goes on with the next line when the user says so.
class ExportOutputFile : public LineSink
{
public:
    ExportOutputFile(LineFileManager& file, StagedFiles& staged, ExportFailures& failures);

    // Opens the file for `finalName`; false when it could not be made, with openError() saying why.
    bool open(const QString& finalName, LineCut cut = LineCut::AtWidth);
    const QString& openError() const { return m_openError; }

    void addLine(const QString& line) override;
    // Closes the file; a failure to write what was still held back is reported like a failed line.
    void close();
    // Closes the file without a word, for a run that is given up.
    void abandon();

private:
    LineFileManager& m_file;
    StagedFiles& m_staged;
    ExportFailures& m_failures;
    QString m_finalName;
    QString m_openError;
    bool m_open = false;
};

} // namespace zendrel
