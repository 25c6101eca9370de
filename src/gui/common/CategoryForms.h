#pragma once

#include "engine/lists/FormAction.h"
#include "store/Records.h"

#include <functional>
#include <optional>

class QWidget;

namespace zendrel {

// The category forms as other areas' windows call them and wait for them.
class CategoryForms
{
public:
    // The category as saved (or, after a delete, as it was deleted); no category when nothing was.
    using CategoryFinished = std::function<void(std::optional<CategoryRecord> saved)>;

    virtual ~CategoryForms() = default;
    // The plain category form (name and description, without the lists), opened modal to `caller` to
    // insert a category starting from `category`, or to change or delete `category` as the caller has
    // just read it through its file manager; `finished` gets the answer once the form has closed.
    virtual void openPlainForm(FormAction action, const CategoryRecord& category, QWidget* caller,
                               CategoryFinished finished) = 0;
};

} // namespace zendrel
