/*
 * Construction only: the default constructor delegates to the other, so the store receives its
 * path in one place.
 */
#include "engine/query/QueryBuilder.h"

#include "platform/SettingsLocation.h"

namespace zendrel {

QueryBuilder::QueryBuilder() : QueryBuilder(settingsFile(QStringLiteral("SavedQueries.json"))) {}

QueryBuilder::QueryBuilder(const QString& savedQueriesPath) : m_savedQueries(savedQueriesPath) {}

} // namespace zendrel
