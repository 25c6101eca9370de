#pragma once

#include "platform/MessageService.h"

class QWidget;

namespace zendrel {

// Shows messages as message boxes: questions with a question-mark icon and Yes (or No) as the default,
// notices and program-ending messages with an exclamation icon and OK, plain notices with OK alone.
class MessageBoxService : public MessageService
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override;

private:
    QWidget* m_parent = nullptr;
};

} // namespace zendrel
