#include "gui/categories/FragmentFormWindow.h"
#include "store/ProcedureNames.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/MemoBox.h"
#include "gui/common/Resources.h"
#include "platform/TextField.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

namespace {

constexpr const char* kSection = Procedure::UpdateCatHTML;

// The choices' labels, in the order of kHtmlKinds.
const char* const kKindLabels[] = {"&Replace Title", "&Before Category", "Before &Category Title",
                                   "After Category &Title", "&After Category"};

} // namespace

FragmentFormWindow::FragmentFormWindow(Store& store, WindowPositionStore& positions, FormAction action,
                                       const FragmentRecord& fragment, QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kSection)), m_store(store),
      m_edit(store, action, fragment)
{
    setWindowTitle(QStringLiteral("Add HTML"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::FormIcon)));
    m_store.fragments().open();

    auto* sheet = new QTabWidget(this);
    auto* tab = new QWidget(sheet);
    auto* kinds = new QGroupBox(QStringLiteral("Type Of HTML"), tab);
    auto* kindsLayout = new QVBoxLayout(kinds);
    m_kindGroup = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kKindLabels)); ++i) {
        auto* choice = new QRadioButton(QString::fromLatin1(kKindLabels[i]), kinds);
        m_kindGroup->addButton(choice, i);
        kindsLayout->addWidget(choice);
        m_kinds << choice;
    }
    auto* hint1 = new QLabel(QStringLiteral("Enter or Paste your"), tab);
    auto* hint2 = new QLabel(QStringLiteral("HTML code here ->"), tab);
    m_html = new MemoBox(fragmentsLayout().fields[FragmentField::HtmlToAdd].width, tab);
    m_html->setAccessibleName(QStringLiteral("HTML code"));
    m_html->setMinimumSize(DialogUnits::size(*this, 172, 90));

    auto* tabLayout = new QGridLayout(tab);
    tabLayout->addWidget(kinds, 0, 0);
    tabLayout->addWidget(hint1, 1, 0);
    tabLayout->addWidget(hint2, 2, 0);
    tabLayout->setRowStretch(3, 1);
    tabLayout->addWidget(m_html, 0, 1, 4, 1);
    tabLayout->setColumnStretch(1, 1);
    sheet->addTab(tab, QStringLiteral("HTML"));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet, 1);
    layout->addLayout(buttons);
    resize(DialogUnits::size(*this, 307, 132));

    connect(m_ok, &QPushButton::clicked, this, &FragmentFormWindow::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FragmentFormWindow::reject);
}

FragmentFormWindow::~FragmentFormWindow()
{
    m_store.fragments().close();
}

void FragmentFormWindow::start()
{
    m_edit.prime();
    if (m_edit.action() == FormAction::Delete) {
        if (m_edit.remove() == Outcome::Done)
            m_saved = m_edit.values();
        finish(m_saved ? Ending::Accepted : Ending::Cancelled);
        return;
    }
    showValues();
    setWindowTitle(m_edit.action() == FormAction::Insert ? QStringLiteral("Adding HTML")
                                                         : QStringLiteral("Changing HTML"));
    open();
    if (QAbstractButton* chosen = m_kindGroup->checkedButton())
        chosen->setFocus();
    else
        m_kinds.front()->setFocus();
}

void FragmentFormWindow::showValues()
{
    // A stored kind is matched as the key compares it, without regard to letter case.
    const QString stored = keyFold(m_edit.values().typeOfHtml);
    for (int i = 0; i < int(m_kinds.size()); ++i)
        if (keyFold(QString::fromLatin1(kHtmlKinds[i])) == stored)
            m_kinds[i]->setChecked(true);
    m_html->setText(m_edit.values().htmlToAdd);
}

QString FragmentFormWindow::chosenKind() const
{
    const int chosen = m_kindGroup->checkedId();
    // A kind that none of the choices shows is kept as it was stored.
    return chosen >= 0 ? QString::fromLatin1(kHtmlKinds[chosen]) : m_edit.values().typeOfHtml;
}

void FragmentFormWindow::accept()
{
    if (!isOpen())
        return;
    const Outcome saved = m_edit.save(chosenKind(), m_html->text());
    if (saved == Outcome::Done) {
        m_saved = m_edit.values();
        finish(Ending::Accepted);
        return;
    }
    // Refused: the form stays open, so that another kind can be chosen.
    if (saved == Outcome::Changed)
        showValues();
    if (QAbstractButton* chosen = m_kindGroup->checkedButton())
        chosen->setFocus();
}

void FragmentFormWindow::answer()
{
    emit fragmentFinished(m_saved);
}

} // namespace zendrel
