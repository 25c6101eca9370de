#include "gui/categories/CategoryFormWindows.h"

#include "gui/categories/PlainCategoryFormWindow.h"

#include <utility>

namespace zendrel {

CategoryFormWindows::CategoryFormWindows(Store& store, WindowPositionStore& positions)
    : m_store(store), m_positions(positions)
{
}

void CategoryFormWindows::openPlainForm(FormAction action, const CategoryRecord& category, QWidget* caller,
                                        CategoryFinished finished)
{
    auto* form = new PlainCategoryFormWindow(m_store, m_positions, action, category, caller);
    QObject::connect(form, &PlainCategoryFormWindow::categoryFinished, caller, std::move(finished));
    form->start();
}

} // namespace zendrel
