#pragma once

#include "database/KeyedView.h"
#include "engine/query/QueryFieldList.h"

#include <QString>

namespace zendrel {

class MessageService;
class OpenBrowses;

enum class DynamicFilter
{
    Off,
    On
};

// The query rules of one locations browse: the query text (the last query confirmed in the query
// builder), the active filter (the query while the dynamic filter is on, blank while it is off), the
// dynamic filter flag, and which of the query buttons may be used.
//
// Call order: setUpQueryBuilder() when the window opens, begin() just before the user gets control,
// then the button calls. The window shows what the state says after each call.
class LocationBrowseState
{
public:
    static constexpr int kFilterWidth = 1024;
    // The procedure the query builder keeps this browse's field list and saved queries under.
    static QString procedure();
    // The fields a query on the locations may use.
    static std::vector<QueryField> designedQueryFields();
    // The message shown when the field list could not be set up, and its caption.
    static QString setUpFailureText();
    static QString setUpFailureCaption(qint32 error);

    // Sets up the field list; a failure is shown and leaves the browse without queries.
    void setUpQueryBuilder(MessageService& messages,
                           const std::vector<QueryField>& fields = designedQueryFields());
    qint32 queryBuilderError() const { return m_queryBuilderError; }
    const QueryFieldList& queryFields() const { return m_fields; }

    // Just before the user gets control: the query text starts as the active filter (blank), the
    // dynamic filter as the previous browse left it.
    void begin(DynamicFilter stored);

    const QString& queryText() const { return m_queryText; }
    const QString& activeFilter() const { return m_activeFilter; }
    DynamicFilter dynamicFilter() const { return m_dynamicFilter; }
    // First, Previous, Next and Last: only with a query while the dynamic filter is off.
    bool navigationEnabled() const;
    bool queryEnabled() const { return m_queryBuilderError == 0; }
    bool resetEnabled() const { return m_resetEnabled; }

    // "&Query": the dynamic filter goes on and the wizard edits the returned text (the query).
    QString beginQuery();
    // The wizard confirmed `filter`: it becomes the query and, the filter being on, the active filter.
    void confirmQuery(const QString& filter);
    // The wizard was cancelled: the dynamic filter is as it was before.
    void cancelQuery();
    // "&Reset": no query.
    void resetQuery();
    // The check box: true when the list must be read again (there is a query to apply or to lift).
    bool setDynamicFilter(DynamicFilter filter);

    // A filter text as a condition on the locations file; empty for a blank text, one that lets
    // nothing through for a text that is not a valid query.
    ViewCondition condition(const QString& filter) const;

    // A number for a new browse in the list of open browses: the smallest not in use.
    static qint32 freeBrowseNumber(const OpenBrowses& queue);

private:
    void updateNavigation();

    QueryFieldList m_fields;
    qint32 m_queryBuilderError = 0;
    QString m_queryText;
    QString m_activeFilter;
    DynamicFilter m_dynamicFilter = DynamicFilter::Off;
    DynamicFilter m_filterBeforeQuery = DynamicFilter::Off;
    bool m_resetEnabled = false;
};

} // namespace zendrel
