#include "engine/locations/LocationBrowseState.h"

#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/query/QueryFilter.h"
#include "platform/MessageService.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/OpenBrowses.h"
#include "store/ProcedureNames.h"

namespace zendrel {

namespace {

// The column that holds a query field: its name without the file's prefix names the field.
QString columnOf(const QueryField& field)
{
    const FileLayout& layout = locationsLayout();
    const int index = layout.fieldIndex(field.name.section(QLatin1Char(':'), 1));
    return index < 0 ? QStringLiteral("NULL")
                     : sqlIdentifier(StructureCheck::columnName(layout.fields[std::size_t(index)]));
}

} // namespace

QString LocationBrowseState::procedure()
{
    return QLatin1String(Procedure::BrowseQueries);
}

std::vector<QueryField> LocationBrowseState::designedQueryFields()
{
    const auto field = [](const char* display, const char* name, const char* picture, int size,
                          FieldKind kind) {
        return QueryField{QString::fromLatin1(display), QString::fromLatin1(name),
                          QString::fromLatin1(picture), size, kind};
    };
    return {field("URL:Location", "URL:Location", "@S60", 255, FieldKind::Text),
            field("URL:Description", "URL:Description", "@S100", 100, FieldKind::Text),
            field("URL:Category", "URL:Category", "@s30", 30, FieldKind::Text),
            field("URL:Rating", "URL:Rating", "@N2", 2, FieldKind::Number),
            field("URL:Keyword", "URL:Keyword", "@s10", 10, FieldKind::Text),
            field("URL:Information about site", "URL:SiteInfo", "@s255", 1000, FieldKind::Text)};
}

QString LocationBrowseState::setUpFailureText()
{
    return QStringLiteral("An error has prevented the Query Wizard from initializing.");
}

QString LocationBrowseState::setUpFailureCaption(qint32 error)
{
    return QStringLiteral("Query Wizard Error# ") + QString::number(error);
}

void LocationBrowseState::setUpQueryBuilder(MessageService& messages, const std::vector<QueryField>& fields)
{
    m_fields.clear();
    // An error stays for the life of the object: a second call leaves the list empty and shows no
    // second message.
    if (m_queryBuilderError != 0)
        return;
    m_queryBuilderError = qint32(m_fields.add(fields));
    if (m_queryBuilderError != 0)
        messages.show(MessageLevel::Notice, setUpFailureCaption(m_queryBuilderError), setUpFailureText());
    m_fields.setProcedure(procedure());
}

void LocationBrowseState::begin(DynamicFilter stored)
{
    // Has to come before updateNavigation(), which overwrites the active filter. If that was "X"
    // and the stored flag is off, the query text keeps "X", the active filter turns blank and
    // reset stays disabled.
    m_queryText = m_activeFilter;
    m_dynamicFilter = stored;
    updateNavigation();
    m_resetEnabled = queryEnabled() && !isBlank(m_activeFilter);
}

bool LocationBrowseState::navigationEnabled() const
{
    return !isBlank(m_queryText) && m_dynamicFilter == DynamicFilter::Off;
}

void LocationBrowseState::updateNavigation()
{
    // The only place where the flag decides the active filter; the query text survives switching
    // off and is applied again when switched on.
    m_activeFilter = m_dynamicFilter == DynamicFilter::On ? m_queryText : QString();
}

QString LocationBrowseState::beginQuery()
{
    // Saved before the flag is overwritten, since cancelQuery() restores from it.
    m_filterBeforeQuery = m_dynamicFilter;
    m_dynamicFilter = DynamicFilter::On;
    // With the filter on, the active filter is the query: the wizard edits the query in use, also
    // when the filter was off until now.
    updateNavigation();
    return m_activeFilter;
}

void LocationBrowseState::confirmQuery(const QString& filter)
{
    m_queryText = cutToWidth(filter, kFilterWidth);
    // The new text becomes active only because beginQuery() left the filter on; with the filter
    // off it would just be stored.
    updateNavigation();
    m_resetEnabled = true;
}

void LocationBrowseState::cancelQuery()
{
    m_dynamicFilter = m_filterBeforeQuery;
    updateNavigation();
}

void LocationBrowseState::resetQuery()
{
    m_resetEnabled = false;
    m_activeFilter.clear();
    // The flag is left alone, so a filter that was on stays on with nothing to apply.
    m_queryText.clear();
    updateNavigation();
}

bool LocationBrowseState::setDynamicFilter(DynamicFilter filter)
{
    m_dynamicFilter = filter;
    updateNavigation();
    return !isBlank(m_queryText);
}

ViewCondition LocationBrowseState::condition(const QString& filter) const
{
    // Returned before parsing, so a blank text means no restriction rather than an invalid query.
    if (isBlank(filter))
        return {};
    const SqlFilter sql = QueryFilter::fromText(filter, m_fields).toSql(&columnOf);
    ViewCondition c;
    c.sql = sql.where;
    // The values travel beside the SQL text, in the order toSql() lists them.
    c.values.assign(sql.parameters.begin(), sql.parameters.end());
    return c;
}

qint32 LocationBrowseState::freeBrowseNumber(const OpenBrowses& queue)
{
    // With 1, 2 and 4 open the result is 3. The number is not reserved here: until it is in the
    // queue, another call returns the same one.
    qint32 number = 1;
    while (queue.contains(number))
        ++number;
    return number;
}

} // namespace zendrel
