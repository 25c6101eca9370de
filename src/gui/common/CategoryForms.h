#pragma once

#include "store/WindowProtocol.h"

#include <functional>

class QWidget;

namespace zendrel {

// The category forms as other areas' windows call them and wait for them.
class CategoryForms
{
public:
    using Finished = std::function<void(Response response)>;

    virtual ~CategoryForms() = default;
    // The plain category form (name and description, without the lists), opened modal to `caller` to
    // insert a category or change the one in the Categories buffer; `finished` gets its response.
    virtual void openPlainForm(Request request, QWidget* caller, Finished finished) = 0;
};

} // namespace zendrel
