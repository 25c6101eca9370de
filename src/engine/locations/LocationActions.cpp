#include "engine/locations/LocationActions.h"

#include "platform/TextField.h"

namespace zendrel {

namespace {

enum class ActionField
{
    Location,
    Description,
    Category,
    Keyword,
    Rating,
    SiteInformation
};

QString actionText(const QString& actionField)
{
    return cutToWidth(actionField, LocationActions::kActionFieldWidth);
}

// Compared as written: only the names offered pick their field.
ActionField actionOf(const QString& actionField)
{
    const QString name = actionText(actionField);
    if (name == QLatin1String("Description"))
        return ActionField::Description;
    if (name == QLatin1String("Category"))
        return ActionField::Category;
    if (name == QLatin1String("Keyword"))
        return ActionField::Keyword;
    if (name == QLatin1String("Rating"))
        return ActionField::Rating;
    if (name == QLatin1String("Site Information"))
        return ActionField::SiteInformation;
    // "URL" has no test of its own and ends here, as does a name in other letter case such as
    // "rating".
    return ActionField::Location;
}

QString fieldText(const LocationRecord& location, ActionField field)
{
    switch (field) {
    case ActionField::Description:
        return withoutTrailingBlanks(location.description);
    case ActionField::Category:
        return withoutTrailingBlanks(location.category);
    case ActionField::Keyword:
        return withoutTrailingBlanks(location.keyword);
    case ActionField::Rating:
        return QString::number(location.rating);
    case ActionField::SiteInformation:
        return withoutTrailingBlanks(location.siteInfo);
    case ActionField::Location:
        break;
    }
    return withoutTrailingBlanks(location.location);
}

} // namespace

QStringList LocationActions::actionFields()
{
    // These spellings must match the ones tested in actionOf(); a name changed only here would act
    // on the location instead.
    return {QStringLiteral("URL"),     QStringLiteral("Description"), QStringLiteral("Category"),
            QStringLiteral("Keyword"), QStringLiteral("Rating"),      QStringLiteral("Site Information")};
}

LocationActions::LocationActions(const LaunchServices& launch, Clipboard& clipboard)
    : m_launch(launch), m_clipboard(clipboard)
{
}

QString LocationActions::copyText(const LocationRecord& location, const QString& actionField)
{
    return fieldText(location, actionOf(actionField));
}

void LocationActions::copy(const LocationRecord& location, const QString& actionField)
{
    m_clipboard.setText(copyText(location, actionField));
}

void LocationActions::launch(const LocationRecord& location, const QString& actionField)
{
    const ActionField field = actionOf(actionField);
    if (field == ActionField::Category || field == ActionField::Keyword || field == ActionField::Rating) {
        m_launch.messages.show(MessageLevel::PlainNotice, QStringLiteral("Error"),
                               QStringLiteral("No program associated with ") + actionText(actionField) +
                                   QStringLiteral("."));
        return;
    }
    launchWithDesktop(m_launch, fieldText(location, field), QString());
}

} // namespace zendrel
