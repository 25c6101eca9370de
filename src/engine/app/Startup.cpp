#include "engine/app/Startup.h"

#include "store/DataDictionary.h"

#include <QtGlobal>
#include <QVersionNumber>

namespace zendrel::Startup {

bool runtimeAccepted()
{
    const QVersionNumber built = QVersionNumber::fromString(QLatin1String(QT_VERSION_STR));
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
    return running.majorVersion() == built.majorVersion() &&
           running >= QVersionNumber(built.majorVersion(), built.minorVersion());
}

FileStructureMaintenance& maintenance()
{
    static FileStructureMaintenance instance;
    return instance;
}

void announceFiles(FileStructureMaintenance& m)
{
    static bool announced = false;
    if (announced)
        return;
    announced = true;
    // A layout that stands only for the engine; it is never opened.
    static const FileLayout placeholder = [] {
        FileLayout l;
        l.recordName = l.label = QStringLiteral("Placeholder");
        l.fields = {{QStringLiteral("Byte"), FieldType::Byte, 1}};
        return l;
    }();
    m.addDriver(placeholder, QStringLiteral("Tps"));
    m.ignoreDriver(QStringLiteral("AllFiles"), 1);
    m.usingFile(catHtmlLayout(), QStringLiteral("HTM"), QStringLiteral("CatHTML"), 0);
    m.usingFile(categoriesLayout(), QStringLiteral("CAT"), QStringLiteral("Categories"), 0);
    m.usingFile(historyLayout(), QStringLiteral("HIS"), QStringLiteral("History"), 0);
    m.usingFile(importZendrlLayout(), QStringLiteral("ILoc"), QStringLiteral("ImportZENDRL"), 0);
    m.usingFile(zendrlLayout(), QStringLiteral("URL"), QStringLiteral("ZENDRL"), 0);
}

} // namespace zendrel::Startup
