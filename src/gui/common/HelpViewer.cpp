/*
 * Wraps a QTextBrowser in a separate window with navigation buttons. The browser holds the page
 * and its history; its signals drive the window title and enable Back and Forward. The constructor
 * loads no page, so showContents() or showPage() has to be called to fill it.
 */
#include "gui/common/HelpViewer.h"

#include "gui/common/HelpPages.h"
#include "gui/common/WindowPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zendrel {

// Qt::Window keeps this a top-level window even with a parent, which still owns it.
HelpViewer::HelpViewer(const QUrl& contents, QWidget* parent)
    : QWidget(parent, Qt::Window), m_contents(contents), m_browser(new QTextBrowser(this))
{
    // Help asked for inside the viewer resolves to this keyword's page, index.html, and not to
    // that of the parent window.
    HelpPages::setKeyword(*this, QString::fromLatin1(HelpPages::Help));
    auto* contentsButton = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    // Both start disabled because there is no history yet; the browser's availability signals
    // switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contentsButton, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
    // Links to outside addresses go to the desktop's handler, so the browser keeps to the help
    // pages.
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("Help page"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(kDesignedSize);
}

void HelpViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed || !screen())
        return;
    // Set only once a screen is known, so a show without one tries again at the next. Later shows
    // leave the place and size the user has chosen.
    m_placed = true;
    // Whole on its screen, at any scale: at most most of the screen, moved onto it.
    WindowPlacement::fitOnItsScreen(*this, kScreenShare);
}

void HelpViewer::showContents()
{
    // This is an ordinary navigation, so Back can return to the page that was left.
    m_browser->setSource(m_contents);
}

void HelpViewer::showPage(const QUrl& page)
{
    m_browser->setSource(page);
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc closes; with a modifier it goes on to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zendrel
