#pragma once

#include <QPlainTextEdit>

namespace zendrel {

// A multi-line text box for a memo field: it takes no more characters than the memo holds, so what
// the user sees is what is stored. Of what is typed or pasted past the limit, the part that does not
// fit is left out; the text already there stays as it was.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    MemoBox(int characters, QWidget* parent);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

private:
    void keepWithinLimit(int position, int added);

    int m_characters;
};

} // namespace zendrel
