/*
 * Turns a message level into a modal message box and waits for the answer. Questions return Yes or
 * No, other levels return Ok however the box is closed.
 */
#include "gui/desktop/MessageBoxService.h"

#include <QMessageBox>

namespace zendrel {

MessageAnswer MessageBoxService::show(MessageLevel level, const QString& caption, const QString& text)
{
    if (isQuestion(level)) {
        const auto answer =
            QMessageBox::question(m_parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                  level == MessageLevel::Question ? QMessageBox::Yes : QMessageBox::No);
        // Whatever is not Yes counts as No, a dismissed box included.
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    if (level == MessageLevel::PlainNotice) {
        // Built by hand, as QMessageBox's ready-made functions each bring an icon.
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, m_parent);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    QMessageBox::warning(m_parent, caption, text, QMessageBox::Ok);
    return MessageAnswer::Ok;
}

} // namespace zendrel
