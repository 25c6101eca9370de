/*
 * Derives the page names of a frame set from the export file's name, and the links between the
 * pages. The page functions append their suffix to the result of frameBaseName(), while
 * framePageLink() takes finished paths.
 */
#include "engine/export/FramePageNames.h"

#include "platform/TextField.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zendrel {

namespace {

constexpr int kBaseLength = 7;

QString withoutLastCharacter(const QString& text)
{
    // A surrogate pair is dropped whole, as half of one is not a character; an empty text stays
    // empty.
    qsizetype cut = text.size() - 1;
    if (cut > 0 && text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(qMax<qsizetype>(cut, 0));
}

} // namespace

QString frameBaseName(const QString& exportFileName)
{
    const qsizetype stop = exportFileName.indexOf(QLatin1Char('.'));
    const QString stem = stop < 0 ? exportFileName : exportFileName.left(stop);
    const qsizetype slash = qMax(stem.lastIndexOf(QLatin1Char('/')), stem.lastIndexOf(QDir::separator()));
    // Only the last part of the path is measured: catalog1.htm gives catalog, catalog.htm stays
    // catalog, and links.htm gives links_.
    const int length = characterCount(withoutTrailingBlanks(stem.mid(slash + 1)));
    if (length > kBaseLength)
        return withoutLastCharacter(stem);
    if (length < kBaseLength)
        return stem + QLatin1Char('_');
    return stem;
}

QString frameContentsPage(const QString& base)
{
    return base + QStringLiteral("c.htm");
}

QString frameFirstCategoryPage(const QString& base)
{
    return base + QStringLiteral("m.htm");
}

QString frameBannerPage(const QString& base)
{
    return base + QStringLiteral("b.htm");
}

QString framePageLink(const QString& from, const QString& page)
{
    const QDir folder(QFileInfo(from).absolutePath());
    const QString relative =
        QDir::fromNativeSeparators(folder.relativeFilePath(QFileInfo(page).absoluteFilePath()));
    // A ":" is encoded too, so that no part reads as a scheme.
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/!$&'()*+,;=@~"));
}

QString frameCategoryPage(const QString& base, int pageNumber)
{
    // From the base catalog, page 9 is catalog9.htm and page 10 is catalo10.htm, both 8 characters
    // before the extension.
    const QString start = pageNumber < 10 ? base : withoutLastCharacter(base);
    return start + QString::number(pageNumber) + QStringLiteral(".htm");
}

} // namespace zendrel
