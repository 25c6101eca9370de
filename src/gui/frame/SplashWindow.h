#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zendrel {

// The picture shown while the program starts, with the line "Version " and the program's version. It
// closes 3 seconds after it is shown, at a left or right click or a left double click, or when it is
// told to; as its last act it posts the event kClosedEvent to the window that it was given, and it is
// freed.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClosedEvent = 1105;

    SplashWindow(const QString& programVersion, QObject* notified, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QObject> m_notified;
    QTimer m_timer;
};

} // namespace zendrel
