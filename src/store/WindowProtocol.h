#pragma once

namespace zendrel {

// What a window that opens a form or a picker asks of it, and what the called window answers. The
// record to work on travels in the file's record buffer; a picker leaves its choice there.
enum class Request
{
    None,
    Insert,
    Change,
    Delete,
    Select
};
enum class Response
{
    None,
    Completed,
    Cancelled
};

} // namespace zendrel
