#pragma once

namespace zendrel {

class RelationManager;

namespace CommandLine {

// Opens a relation manager for the length of a command.
class OpenFiles
{
public:
    explicit OpenFiles(RelationManager& manager);
    ~OpenFiles();
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

private:
    RelationManager& m_manager;
};

} // namespace CommandLine

} // namespace zendrel
