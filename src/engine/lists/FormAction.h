#pragma once

namespace zendrel {

// What a list's Insert, Change and Delete ask of the form that serves the list.
enum class FormAction
{
    Insert,
    Change,
    Delete
};

} // namespace zendrel
