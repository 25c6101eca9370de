/*
 * Lays out the complete dialog in its constructor and wires OK to QDialog::accept, so a caller has
 * only to create it and open it.
 */
#include "gui/frame/AboutWindow.h"

#include "gui/common/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

AboutWindow::AboutWindow(const QString& programVersion, QWidget* parent) : QDialog(parent)
{
    Resources::load();
    // Closing frees the window, so it has to be created with new, and no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::FormIcon)));

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QString::fromLatin1(Resources::Picture)));
    auto* version = new QLabel(QStringLiteral("Version ") + programVersion.trimmed(), this);
    version->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addWidget(version);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zendrel
