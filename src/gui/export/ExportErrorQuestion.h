#pragma once

#include "engine/export/ErrorStop.h"

namespace zendrel {

class MessageService;

// What the desktop asks at an error stop of an export (a failed write): go on with the export, or end
// the program.
class ExportErrorQuestion : public ErrorStop
{
public:
    explicit ExportErrorQuestion(MessageService& messages);

    StopChoice stop(const QString& text) override;

private:
    MessageService& m_messages;
};

} // namespace zendrel
