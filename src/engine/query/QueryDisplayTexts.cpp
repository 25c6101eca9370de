/*
 * Keeps the texts in one hash keyed by plain integers, so an index without a QueryText name works
 * too; message and font read through text.
 */
#include "engine/query/QueryDisplayTexts.h"

namespace zendrel {

void QueryDisplayTexts::setText(qint32 index, const QString& text)
{
    m_texts.insert(index, text);
}

QString QueryDisplayTexts::text(qint32 index) const
{
    return m_texts.value(index);
}

QString QueryDisplayTexts::message(QueryText index) const
{
    QString t = text(index);
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return t;
}

QueryFont QueryDisplayTexts::font(QueryText nameIndex) const
{
    const qint32 at = qint32(nameIndex);
    bool ok = false;
    // For PageTitleFont, 71 holds the family and 72 the size. A missing, zero or negative size
    // gives 0.
    const int size = text(at + 1).trimmed().toInt(&ok);
    return {text(at), ok && size > 0 ? size : 0};
}

} // namespace zendrel
