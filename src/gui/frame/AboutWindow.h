#pragma once

#include <QDialog>

namespace zendrel {

// The About window: the program's picture, "Version " with the program's version, and "&OK". It is
// opened modal to its caller and freed when it closes.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    AboutWindow(const QString& programVersion, QWidget* parent);
};

} // namespace zendrel
