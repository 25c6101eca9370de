#pragma once

#include <QString>

namespace zendrel {

// The process's current directory. Tests replace it so that nothing moves under the test runner.
class CurrentDirectory
{
public:
    virtual ~CurrentDirectory();
    virtual QString current() const;
    // false when `path` could not be made current; the current directory is then unchanged.
    virtual bool setCurrent(const QString& path);
};

} // namespace zendrel
