#pragma once

#include "CategoryFormWindow.h"

namespace zendrel {

// The plain category form, an ordinary window without the fragment and location lists: the name and
// the "General" tab. The import's category assignment adds categories through it.
class UpdateCategoriesNoMDI : public CategoryFormWindow
{
    Q_OBJECT

public:
    UpdateCategoriesNoMDI(Store& store, WindowPositionStore& positions, Request request, QWidget* caller);
};

} // namespace zendrel
