#pragma once

#include <QObject>
#include <QString>

namespace zendrel {

// The system clipboard: the text it holds and a notice when its contents change. Only the clipboard
// that copy and paste use counts; the selection that X11 fills with whatever text is highlighted is
// never read.
class Clipboard : public QObject
{
    Q_OBJECT

public:
    ~Clipboard() override = default;
    // Replaces the clipboard's contents with `text`.
    virtual void setText(const QString& text) = 0;
    // The clipboard's text; empty when it holds no text.
    virtual QString text() const = 0;
    // The clipboard's HTML form, which a selection copied from a web page has beside its text (and which
    // keeps its links); empty when it offers none.
    virtual QString html() const { return {}; }

signals:
    // The contents changed, in this program or in another one. Where the system cannot tell, this
    // never comes and readers poll text() instead.
    void changed();
};

} // namespace zendrel
