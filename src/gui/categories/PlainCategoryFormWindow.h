#pragma once

#include "gui/categories/CategoryFormBase.h"

namespace zendrel {

// The plain category form, an ordinary window without the fragment and location lists: the name and
// the "General" tab. The import's category assignment adds categories through it.
class PlainCategoryFormWindow : public CategoryFormBase
{
    Q_OBJECT

public:
    PlainCategoryFormWindow(Store& store, WindowPositionStore& positions, FormAction action,
                            const CategoryRecord& category, QWidget* caller);
};

} // namespace zendrel
