/*
 * Shows the picture and the version in a frameless window and leads each way out, be it the timer,
 * a click or a call of close(), through closeEvent(), where the notified object gets its event.
 */
#include "gui/frame/SplashWindow.h"

#include "gui/common/Resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zendrel {

namespace {
constexpr int kShownMilliseconds = 3000;
}

SplashWindow::SplashWindow(const QString& programVersion, QObject* notified, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_notified(notified)
{
    Resources::load();
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SplashWindow"));
    setStyleSheet(QStringLiteral("#SplashWindow { background: white; border: 1px solid #1d4f8a; }"));

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QString::fromLatin1(Resources::Picture)));
    auto* version = new QLabel(QStringLiteral("Version ") + programVersion.trimmed(), this);
    version->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addWidget(version);

    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can receive more than one show event; a running timer is left alone, so the 3000 ms
    // count from the first.
    if (!m_timer.isActive())
        m_timer.start();
}

void SplashWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        close();
    else
        QWidget::mousePressEvent(event);
}

void SplashWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        close();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Deletion on close is deferred, so a running timer could still fire at the closed window.
    m_timer.stop();
    // The pointer is null when the receiver has been destroyed. The event is posted, not sent: its
    // handler runs from the event loop after the close, and Qt frees the event.
    if (m_notified)
        QCoreApplication::postEvent(m_notified, new QEvent(QEvent::Type(kClosedEvent)));
}

} // namespace zendrel
