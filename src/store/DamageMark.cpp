#include "store/DamageMark.h"

#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zendrel {

QString DamageMark::markPath(const QString& dataFile)
{
    return dataFile + QStringLiteral(".damaged");
}

bool DamageMark::isMarked(const QString& dataFile)
{
    return QFileInfo::exists(markPath(dataFile));
}

QString DamageMark::note(const QString& dataFile)
{
    QFile file(markPath(dataFile));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool DamageMark::mark(const QString& dataFile, const QString& finding)
{
    if (isMarked(dataFile))
        return true;
    const QString text = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char(' ') +
                         QString(finding).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    QString error;
    return writeFileAtomically(markPath(dataFile), text.toUtf8(), &error);
}

bool DamageMark::clear(const QString& dataFile)
{
    return !isMarked(dataFile) || QFile::remove(markPath(dataFile));
}

} // namespace zendrel
