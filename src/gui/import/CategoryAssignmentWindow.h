#pragma once

#include "store/ProcedureNames.h"
#include "store/Records.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zendrel {

class CategoryForms;
class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;

// "Category Assignment": asks the user under which category one imported location is filed. It shows
// the location and its description, the categories (the two reserved ones left out) and the best
// guess. "&Select" (or a double click) answers with the highlighted category's name; "&Use Best Guess"
// with the guess, which need not be stored (a blank guess files the location under "New"). Closing the
// window or Escape answers with no category. "&Insert" adds a category through the
// plain category form and reads the list again.
//
// start() opens it modal to its caller; it keeps its place under "AskCategory", emits
// assignmentFinished with its answer when it has closed and frees itself.
class CategoryAssignmentWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::AskCategory;

    CategoryAssignmentWindow(Store& store, WindowPositionStore& positions, CategoryForms& forms,
                             const LocationRecord& location, const QString& guess, QWidget* caller);
    ~CategoryAssignmentWindow() override;

    void start();

    QLineEdit* locationEntry() const { return m_location; }
    QLineEdit* descriptionEntry() const { return m_description; }
    PagedListView* list() const { return m_list; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* bestGuessButton() const { return m_bestGuess; }
    QLabel* guessText() const { return m_guessText; }

signals:
    void assignmentFinished(std::optional<QString> category);

public slots:
    void reject() override;

private:
    void insertCategory();
    void choose();
    void useBestGuess();
    void updateButtons();
    void finish(const std::optional<QString>& category);
    void release();

    Store& m_store;
    WindowPositionStore& m_positions;
    CategoryForms& m_forms;
    QString m_guess;
    bool m_open = false;
    bool m_shown = false;
    bool m_finished = false;
    PagedListModel* m_records = nullptr;

    QLineEdit* m_location = nullptr;
    QLineEdit* m_description = nullptr;
    PagedListView* m_list = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_bestGuess = nullptr;
    QLabel* m_guessText = nullptr;
};

} // namespace zendrel
