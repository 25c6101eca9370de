/*
 * Works out from a file's layout how an older version of it looked, a text that identifies it, and
 * records that fit it. Fields are referred to by index throughout, so keys and index lists hold
 * only as long as the field order does. The layout itself is never changed here; callers get new
 * values.
 */
#include "database/FieldLayout.h"

#include "platform/TextField.h"

#include <algorithm>

namespace zendrel {

FileLayout FileLayout::atVersion(int stored) const
{
    FileLayout l = *this;
    l.version = stored;
    std::size_t kept = 0;
    // Stops at the first later field, so the fields must stand in rising order of since. Only the
    // tail goes, which leaves the indexes held by keys and lists pointing at the same fields.
    while (kept < fields.size() && fields[kept].since <= stored)
        ++kept;
    l.fields.resize(kept);
    const auto gone = [kept](int field) { return std::size_t(field) >= kept; };
    // A key goes whole if one component is gone, as a shortened one would order or limit records
    // differently.
    std::erase_if(l.keys, [&gone](const KeyDef& key) {
        return std::any_of(key.components.begin(), key.components.end(),
                           [&gone](const KeyComponent& c) { return gone(c.field); });
    });
    std::erase_if(l.fullTextFields, gone);
    std::erase_if(l.orderFields, gone);
    std::erase_if(l.orderRangeFields, gone);
    if (stored < kCompanionTablesVersion)
        l.companionTables.clear();
    return l;
}

int FileLayout::fieldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return int(i);
    return -1;
}

QString FileLayout::fieldLabel(int field) const
{
    return prefix + QLatin1Char(':') + fields[std::size_t(field)].name;
}

static QString typeCode(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("T");
    case FieldType::Decimal:
        return QStringLiteral("D");
    case FieldType::Byte:
        return QStringLiteral("B");
    case FieldType::Long:
        return QStringLiteral("L");
    case FieldType::Memo:
        return QStringLiteral("M");
    }
    return QStringLiteral("?");
}

QString FileLayout::signature() const
{
    QStringList parts;
    // A Text field Location of width 255 gives Location:T255; a unique descending key on it gives
    // K_Location(-Location)U.
    for (const FieldDef& f : fields)
        parts << f.name + QLatin1Char(':') + typeCode(f.type) + QString::number(f.width);
    for (const KeyDef& k : keys) {
        QStringList comps;
        for (const KeyComponent& c : k.components)
            comps << (c.descending ? QStringLiteral("-") : QString()) + fields[std::size_t(c.field)].name;
        parts << k.name + QLatin1Char('(') + comps.join(QLatin1Char(',')) + QLatin1Char(')') +
                     (k.unique ? QStringLiteral("U") : QString()) +
                     (k.blankExcluded ? QStringLiteral("B") : QString());
    }
    return recordName + QLatin1Char('|') + parts.join(QLatin1Char('|'));
}

FieldValues FileLayout::clearedValues() const
{
    FieldValues values;
    values.reserve(fields.size());
    for (const FieldDef& f : fields)
        values.push_back(f.isText() ? QVariant(QString()) : QVariant(qint64(0)));
    return values;
}

qint64 FileLayout::decimalLimit(int digits)
{
    // Three digits give 10, 100, 1000 and so 999. From 19 digits on the power no longer fits
    // qint64.
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return limit - 1;
}

FieldValues FileLayout::normalised(const FieldValues& values) const
{
    FieldValues out;
    out.reserve(fields.size());
    static const QVariant missing;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A record shorter than the layout is filled up with empty texts and zeros; values past
        // the last field are dropped.
        const QVariant& v = i < values.size() ? values[i] : missing;
        if (fields[i].isText())
            out.push_back(cutToWidth(v.toString(), fields[i].width));
        else
            out.push_back(QVariant(v.toLongLong()));
    }
    return out;
}

} // namespace zendrel
