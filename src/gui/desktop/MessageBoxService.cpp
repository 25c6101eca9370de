#include "gui/desktop/MessageBoxService.h"

#include <QMessageBox>

namespace zendrel {

MessageAnswer MessageBoxService::show(MessageLevel level, const QString& caption, const QString& text)
{
    if (level == MessageLevel::Question) {
        const auto answer = QMessageBox::question(m_parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::Yes);
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    QMessageBox::warning(m_parent, caption, text, QMessageBox::Ok);
    return MessageAnswer::Ok;
}

} // namespace zendrel
