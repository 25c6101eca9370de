#pragma once

#include "store/WindowProtocol.h"

#include <QDialog>

class QPushButton;

namespace zendrel {

class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;

// The category picker: every category, the reserved ones included, by name. "&Select", Enter or a
// double click leave the highlighted category in the Categories buffer (and as its file's current
// record) and finish Completed; "Close", Escape or the close box finish Cancelled and leave the buffer
// as it was. start() opens the picker modal to its caller; it frees itself when it has finished.
class CategoryPicker : public QDialog
{
    Q_OBJECT

public:
    static constexpr char kProcedure[] = "SelectCategories";

    CategoryPicker(Store& store, WindowPositionStore& positions, QWidget* caller);
    ~CategoryPicker() override;

    void start();

    PagedListView* list() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* closeButton() const { return m_close; }

signals:
    void pickerFinished(zendrel::Response response);

public slots:
    void reject() override;

private:
    void choose();
    void updateButtons();
    void finish(Response response);
    void release();

    Store& m_store;
    WindowPositionStore& m_positions;
    bool m_open = false;
    bool m_shown = false;
    bool m_finished = false;
    PagedListModel* m_records = nullptr;

    PagedListView* m_list = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
