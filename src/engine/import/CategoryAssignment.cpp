/*
 * Settles the category of each imported location and adds it to the stored categories where
 * needed. The caller uses assign(), or assignAnswered() once the user has been asked; both write
 * the name back into the caller's guess. Unless the category is fixed, both go through
 * addCategoryIfMissing(), which remembers the last name it found or added.
 */
#include "engine/import/CategoryAssignment.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel {

CategoryMethod categoryMethodNamed(const QString& text)
{
    // Only the first character counts, and its case matters: "make" or an empty text gives
    // Selected.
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
    // The name is returned whether or not it could be added; writeFailed() tells of a failed
    // write.
    addCategoryIfMissing(guess);
    return guess;
}

QString CategoryAssignment::assignAnswered(const std::optional<QString>& chosen, QString& guess)
{
    const QString name = chosen ? withoutTrailingBlanks(*chosen) : QString();
    guess = !name.isEmpty() ? name : QString::fromLatin1(kNewCategory);
    // The window may answer with a name that is not stored (the guess it offered): look it up.
    m_lastFound.clear();
    addCategoryIfMissing(guess);
    return guess;
}

bool CategoryAssignment::addCategoryIfMissing(const QString& name)
{
    m_writeFailed = false;
    // Trailing blanks do not count: after "News", "News  " needs no lookup. The test for empty
    // keeps a blank name from matching before anything was found.
    if (!m_lastFound.isEmpty() && m_lastFound == withoutTrailingBlanks(name))
        return true;
    FileManager& categories = m_store.categories().fileManager();
    CategoryRecord cat;
    cat.category = name;
    const Outcome found = categories.tryFetch(CategoryKey::ByCategory, cat);
    if (found == Outcome::Done) {
        m_lastFound = withoutTrailingBlanks(name);
        return true;
    }
    if (found != Outcome::NoRecord) {
        categories.reportReadFailure(found);
        m_writeFailed = found == Outcome::Failed || found == Outcome::NotOpen;
        return false;
    }
    // Starts from a fresh record, so that nothing from the lookup gets into the insert.
    cat = CategoryRecord{};
    cat.category = name;
    const Outcome added = categories.insert(cat, InsertMode::Ordinary);
    m_writeFailed = added == Outcome::Failed || added == Outcome::Busy || added == Outcome::NotOpen;
    if (added != Outcome::Done)
        return false;
    m_lastFound = withoutTrailingBlanks(name);
    ++m_added;
    return true;
}

} // namespace zendrel
