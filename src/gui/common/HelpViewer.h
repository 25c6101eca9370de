#pragma once

#include <QSize>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace zendrel {

// The help viewer: a window of its own that shows an HTML help document, opened on its contents page,
// with buttons to go back, forward and to the contents. Its title is the title of the page shown; Esc
// closes it, as "Cl&ose" does. It opens whole on its screen.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    HelpViewer(const QUrl& contents, QWidget* parent);

    void showContents();
    void showPage(const QUrl& page);
    QTextBrowser& browser() { return *m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr QSize kDesignedSize{720, 560};
    static constexpr int kScreenShare = 90; // percent of the screen it may take

    QUrl m_contents;
    QTextBrowser* m_browser;
    bool m_placed = false;
};

} // namespace zendrel
