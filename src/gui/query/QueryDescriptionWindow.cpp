/*
 * Builds one small window for three requests, which differ in heading, prompt, whether the text
 * can be edited and when OK is available. The constructor fills the widgets and start() opens the
 * window with the text ready to overtype. Each change of the text runs updateOk(), and accept()
 * relies on the button state that it leaves. Accepting or rejecting first finishes the window and
 * then emits the answer.
 */
#include "gui/query/QueryDescriptionWindow.h"

#include "gui/common/HelpPages.h"
#include "gui/common/StatusTipLine.h"
#include "gui/query/QueryFonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

QueryDescriptionWindow::QueryDescriptionWindow(const QueryDisplayTexts& texts, DescriptionRequest request,
                                               const QString& description, QWidget* parent)
    : ModalWindow(parent), m_request(request)
{
    // Set before the heading is made, because the bold font below is a copy of the window's font.
    setFont(QueryFonts::font(texts, QueryText::DescriptionFont, font()));
    setWindowTitle(texts.text(QueryText::DescriptionTitle));
    HelpPages::setKeyword(*this, QString::fromLatin1(HelpPages::QueryDescription));

    auto* heading = new QLabel(this);
    QFont bold = font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* prompt = new QLabel(this);
    prompt->setWordWrap(true);
    switch (request) {
    case DescriptionRequest::Add:
        heading->setText(texts.text(QueryText::AddingQueryTitle));
        prompt->setText(texts.text(QueryText::NewDescriptionPrompt));
        break;
    case DescriptionRequest::Change:
        heading->setText(texts.text(QueryText::ChangingQueryTitle));
        prompt->setText(texts.text(QueryText::ChangeDescriptionPrompt));
        break;
    case DescriptionRequest::Delete:
        heading->setText(texts.text(QueryText::DeletingQueryTitle));
        prompt->hide();
        break;
    }

    auto* label = new QLabel(texts.text(QueryText::DescriptionLabel), this);
    m_description = new QLineEdit(description, this);
    m_description->setReadOnly(request == DescriptionRequest::Delete);
    label->setBuddy(m_description);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(texts.text(QueryText::AcceptSaveButton), QDialogButtonBox::AcceptRole);
    m_ok->setToolTip(texts.text(QueryText::AcceptSaveTip));
    m_ok->setStatusTip(texts.text(QueryText::AcceptSaveCaption));
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(texts.text(QueryText::CancelSaveButton), QDialogButtonBox::RejectRole);
    m_cancel->setToolTip(texts.text(QueryText::CancelSaveTip));
    m_cancel->setStatusTip(texts.text(QueryText::CancelSaveCaption));
    connect(buttons, &QDialogButtonBox::accepted, this, &QueryDescriptionWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QueryDescriptionWindow::reject);
    connect(m_description, &QLineEdit::textChanged, this, &QueryDescriptionWindow::updateOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(prompt);
    layout->addWidget(label);
    layout->addWidget(m_description);
    layout->addWidget(buttons);
    layout->addWidget(new StatusTipLine(this));
    setMinimumWidth(380);
    // The initial text went in through the line edit's constructor, before textChanged was
    // connected, so the button state has to be set once by hand.
    updateOk();
}

void QueryDescriptionWindow::start()
{
    open();
    m_description->setFocus();
    m_description->selectAll();
}

void QueryDescriptionWindow::updateOk()
{
    // A description of blanks only, such as "   ", trims to nothing and blocks Add and Change.
    // Delete stays possible even for a query with an empty description, since its field is
    // read-only and could not be filled.
    m_ok->setEnabled(m_request == DescriptionRequest::Delete || !m_description->text().trimmed().isEmpty());
}

void QueryDescriptionWindow::accept()
{
    // The slot is public, so it can be called without the button. The check keeps an empty
    // description from getting through and a finished window from answering twice.
    if (!isOpen() || !m_ok->isEnabled())
        return;
    const QString description = m_description->text().trimmed();
    finish(Ending::Accepted);
    emit descriptionFinished(DescriptionResult::Accepted, description);
}

void QueryDescriptionWindow::reject()
{
    if (!isOpen())
        return;
    finish(Ending::Cancelled);
    emit descriptionFinished(DescriptionResult::Cancelled, QString());
}

} // namespace zendrel
