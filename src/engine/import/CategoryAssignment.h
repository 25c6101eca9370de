#pragma once

#include <QString>

#include <optional>

namespace zendrel {

class Store;

// How imported locations get their categories, by the first character of the method's text as the
// options window and the settings file spell it: "S" (Selected Category, also any other character),
// "M" (Make Best Guess), "A" (Ask for Each URL).
enum class CategoryMethod
{
    Selected,
    BestGuess,
    Ask
};
CategoryMethod categoryMethodNamed(const QString& text);

// The category of each imported location. The guess is the run's: the document's last heading (or a
// comma-delimited line's first field), which assign() overwrites with the category given, so that the
// next location starts from it unless the document sets a new guess first.
//
// Under BestGuess the guess is added to Categories when missing; a blank guess files the location
// under "New". Under Ask the caller opens the category assignment window for the location and hands
// its answer to assignAnswered(): a category chosen gives that category, no answer (or a blank one)
// "New", added when missing. Under Selected every location gets the
// selected category and nothing is looked up or added.
class CategoryAssignment
{
public:
    static constexpr char kNewCategory[] = "New";

    CategoryAssignment(Store& store, CategoryMethod method, QString selected);

    CategoryMethod method() const { return m_method; }
    const QString& selected() const { return m_selected; }

    // Under Selected and BestGuess: the location's category, the guess set to it. Not for Ask.
    QString assign(QString& guess);
    // Under Ask, after the window closed: the category, the guess set to it.
    QString assignAnswered(const std::optional<QString>& chosen, QString& guess);

    // Makes sure Categories holds `name`; false when it could not be added (the file manager said
    // why). The category found or added last is remembered, so a run of locations in one category
    // looks it up once.
    bool addCategoryIfMissing(const QString& name);
    int categoriesAdded() const { return m_added; }
    // Whether the last category to be added could not be written (a full disk, a damaged file): not a
    // refusal of one location but the end of the run.
    bool writeFailed() const { return m_writeFailed; }

private:
    Store& m_store;
    CategoryMethod m_method;
    QString m_selected;
    int m_added = 0;
    bool m_writeFailed = false;
    QString m_lastFound; // the category found or added last
};

} // namespace zendrel
