#pragma once

#include "engine/export/ExportOptions.h"
#include "platform/CurrentDirectory.h"
#include "platform/IniFile.h"
#include "store/FileHistory.h"

#include <QDateTime>
#include <QString>

namespace zendrel {

class Store;

// How a typed file name's letter case is changed: the whole name, where the file system ignores case,
// or only the file's own name, so that a folder on a file system that minds case keeps its name.
enum class NameCase
{
    WholeName,
    FileNameOnly
};
#ifdef Q_OS_WIN
inline constexpr NameCase kFileSystemNameCase = NameCase::WholeName;
#else
inline constexpr NameCase kFileSystemNameCase = NameCase::FileNameOnly;
#endif

// The rules of the export options window, without the window, and its choices: the settings of
// section Export of ZENDRL.INI, and the category for "Selected", kept in that section too. The run is
// handed them as its options.
//
// Made when the window opens: it opens the Categories and History files (closed again when it goes),
// remembers the current directory and reads the choices from section Export of ZENDRL.INI. Before a
// run the window calls prepareRun().
class ExportChoices
{
public:
    enum class RunStart
    {
        Ready,
        NameMissing
    };

    ExportChoices(Store& store, CurrentDirectory& directory);
    ~ExportChoices();
    ExportChoices(const ExportChoices&) = delete;
    ExportChoices& operator=(const ExportChoices&) = delete;

    // A typed name without a full stop gets ".htm" when the layout's name begins with "H", ".xbel"
    // for "XBEL", ".txt" otherwise, and is put in lower case (see NameCase). A blank name stays blank.
    static QString completedFileName(const QString& typed, const QString& exportType,
                                     NameCase nameCase = kFileSystemNameCase);

    // Each key's default is the choice's current one, so a missing key leaves it as it was (blank, or 0,
    // before the first read); a blank order becomes "Location".
    void readSettings();
    // All seven, whatever the layout; SiteInfo and Ratings as 0 or 1.
    void writeSettings();

    // The choices but the selected category, which the window's controls show and set.
    ExportSettings& settings() { return m_settings; }
    const ExportSettings& settings() const { return m_settings; }
    // What a run of the choices does; the frame set's body tags are the program's setting.
    ExportOptions runOptions(FrameBodyTags frameBodyTags) const;

    QStringList previousExports() { return m_history.names(); }
    const QString& rememberedDirectory() const { return m_rememberedDirectory; }
    // The one category exported under "Selected", kept in section Export with the other choices.
    const QString& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString& category);
    // Makes the remembered directory current again, so that a name without a folder, and the help
    // text, are taken from there.
    void restoreDirectory();

    // The steps before a run: the remembered directory made current; then, unless the file name is
    // blank, the export recorded in History (at `now`) and the choices written to ZENDRL.INI.
    RunStart prepareRun(const QDateTime& now);

private:
    Store& m_store;
    CurrentDirectory& m_directory;
    IniFile m_ini;
    FileHistory m_history;
    ExportSettings m_settings;
    QString m_rememberedDirectory;
    QString m_selectedCategory;
};

} // namespace zendrel
