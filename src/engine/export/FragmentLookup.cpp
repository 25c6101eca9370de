/*
 * Finds the HTML fragments of a category by comparing categories in folded form. The call operator
 * answers from the texts loaded last and calls moveTo() when another category is asked for;
 * moveTo() draws records from read(), which gives back a record set aside earlier before it asks
 * the cursor for the next. fragmentsInKeyOrder() shares just the folding and kind helpers.
 */
#include "engine/export/FragmentLookup.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <array>

namespace zendrel {

namespace {

// A category as the key orders it: letter case folded, compared byte by byte in UTF-8.
QByteArray keyOrder(const QString& category)
{
    // Cut first, so that names differing only beyond the field's width count as one category.
    return keyFold(cutToWidth(category, fragmentsLayout().fields[FragmentField::Category].width)).toUtf8();
}

int kindIndex(const QString& typeOfHtml)
{
    static const std::array<QString, 5> kinds = [] {
        std::array<QString, 5> folded;
        for (int k = 0; k < 5; ++k)
            folded[std::size_t(k)] = keyFold(QString::fromLatin1(kHtmlKinds[k]));
        return folded;
    }();
    const QString folded = keyFold(typeOfHtml);
    for (int k = 0; k < 5; ++k)
        if (folded == kinds[std::size_t(k)])
            return k;
    return -1;
}

} // namespace

QString fragmentKindText(FragmentKind kind)
{
    return QString::fromLatin1(kHtmlKinds[int(kind) - 1]);
}

FragmentLookup::FragmentLookup(KeyedFile& fragmentsFile)
    : m_cursor(fragmentsFile, FragmentKey::ByCategoryKind)
{
}

bool FragmentLookup::read(FragmentRecord* record, QByteArray* fold)
{
    if (m_ahead) {
        *record = m_ahead->first;
        *fold = m_ahead->second;
        m_ahead.reset();
        return true;
    }
    if (m_exhausted)
        return false;
    StoredRecord stored;
    if (!m_cursor.next(&stored).ok()) {
        m_exhausted = true;
        return false;
    }
    record->fromValues(stored.values);
    *fold = keyOrder(record->category);
    return true;
}

void FragmentLookup::moveTo(const QString& category, const QByteArray& fold)
{
    // The cursor only moves forward, so an earlier category needs a new start, and a record set
    // aside at the old position is dropped with it.
    if (!m_started || fold < m_fold) {
        FragmentRecord start;
        start.category = category;
        m_cursor.startAt(start.toValues());
        m_started = true;
        m_exhausted = false;
        m_ahead.reset();
    }
    m_fold = fold;
    for (QString& text : m_texts)
        text.clear();
    FragmentRecord record;
    QByteArray recordFold;
    while (read(&record, &recordFold)) {
        if (recordFold < fold)
            continue;
        if (recordFold > fold) {
            // With records for B and D, asking for B sets D aside; asking for C then sets it aside
            // again and leaves the texts empty, and asking for D still finds it.
            m_ahead.emplace(record, recordFold);
            return;
        }
        // Records of an unknown kind are passed over; of two with the same kind, the later one
        // stays.
        const int k = kindIndex(record.typeOfHtml);
        if (k >= 0)
            m_texts[k] = record.htmlToAdd;
    }
}

QString FragmentLookup::operator()(const QString& category, FragmentKind kind)
{
    const QByteArray fold = keyOrder(category);
    if (!m_started || fold != m_fold)
        moveTo(category, fold);
    return m_texts[int(kind) - 1];
}

QStringList fragmentsInKeyOrder(KeyedFile& fragmentsFile, const QString& category,
                                std::optional<FragmentKind> leftOut)
{
    KeyCursor cursor(fragmentsFile, FragmentKey::ByCategoryKind);
    FragmentRecord start;
    start.category = category;
    cursor.startAt(start.toValues());
    const QByteArray wanted = keyOrder(category);
    const int leftOutIndex = leftOut ? int(*leftOut) - 1 : -1;
    QStringList out;
    StoredRecord stored;
    while (cursor.next(&stored).ok()) {
        FragmentRecord fragment;
        fragment.fromValues(stored.values);
        if (keyOrder(fragment.category) != wanted)
            break;
        // Without the first test, a fragment of unknown kind (-1) would be dropped when nothing is
        // left out.
        if (leftOutIndex < 0 || kindIndex(fragment.typeOfHtml) != leftOutIndex)
            out << fragment.htmlToAdd;
    }
    return out;
}

} // namespace zendrel
