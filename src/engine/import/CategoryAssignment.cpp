#include "engine/import/CategoryAssignment.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel {

CategoryMethod categoryMethodNamed(const QString& text)
{
    if (text.startsWith(QLatin1Char('M')))
        return CategoryMethod::BestGuess;
    if (text.startsWith(QLatin1Char('A')))
        return CategoryMethod::Ask;
    return CategoryMethod::Selected;
}

CategoryAssignment::CategoryAssignment(Store& store, CategoryMethod method, QString selected)
    : m_store(store), m_method(method), m_selected(withoutTrailingBlanks(selected))
{
}

QString CategoryAssignment::assign(QString& guess)
{
    if (m_method == CategoryMethod::Selected) {
        guess = m_selected;
        return guess;
    }
    if (isBlank(guess))
        guess = QString::fromLatin1(kNewCategory);
    addCategoryIfMissing(guess);
    return guess;
}

QString CategoryAssignment::assignAnswered(const std::optional<CategoryRecord>& category, QString& guess)
{
    const QString chosen = category ? withoutTrailingBlanks(category->category) : QString();
    guess = chosen.isEmpty() ? QString::fromLatin1(kNewCategory) : chosen;
    // The windows that asked may have read other categories into the buffer meanwhile: look it up.
    m_store.buffers().CAT.clear();
    addCategoryIfMissing(guess);
    return guess;
}

bool CategoryAssignment::addCategoryIfMissing(const QString& name)
{
    CategoryRecord& cat = m_store.buffers().CAT;
    if (withoutTrailingBlanks(cat.category) == withoutTrailingBlanks(name))
        return true;
    FileManager& categories = m_store.categories().fileManager();
    cat.clear();
    cat.category = name;
    const Outcome found = categories.tryFetch(CategoryKey::ByCategory);
    if (found == Outcome::Done)
        return true;
    if (found != Outcome::NoRecord) {
        categories.reportReadFailure(found);
        return false;
    }
    cat.clear();
    cat.category = name;
    if (categories.insert(InsertMode::Ordinary) != Outcome::Done)
        return false;
    ++m_added;
    return true;
}

} // namespace zendrel
