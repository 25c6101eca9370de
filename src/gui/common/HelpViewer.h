#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace zendrel {

// The help viewer: a window of its own that shows an HTML help document, opened on its contents page,
// with buttons to go back, forward and to the contents. Its title is the title of the page shown; Esc
// closes it, as "Cl&ose" does.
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

private:
    QUrl m_contents;
    QTextBrowser* m_browser;
};

} // namespace zendrel
