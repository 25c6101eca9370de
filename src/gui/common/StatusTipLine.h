#pragma once

#include <QLabel>

namespace zendrel {

// A line at the foot of a window that shows the short caption (status tip) of the control under the
// mouse, as a status line would.
class StatusTipLine : public QLabel
{
    Q_OBJECT

public:
    explicit StatusTipLine(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zendrel
