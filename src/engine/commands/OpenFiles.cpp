/*
 * Opens the manager on construction and closes it on destruction through a kept reference, so the
 * manager must outlive the object.
 */
#include "engine/commands/OpenFiles.h"

#include "store/RelationManager.h"

namespace zendrel::CommandLine {

OpenFiles::OpenFiles(RelationManager& manager) : m_manager(manager)
{
    m_manager.open();
}

OpenFiles::~OpenFiles()
{
    m_manager.close();
}

} // namespace zendrel::CommandLine
