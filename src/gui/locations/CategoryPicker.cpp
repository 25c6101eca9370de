#include "gui/locations/CategoryPicker.h"

#include "engine/lists/RecordListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/RecordListView.h"
#include "gui/common/StatusTipLine.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

CategoryPicker::CategoryPicker(Store& store, WindowPositionStore& positions, QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_store(store)
{
    setWindowTitle(QStringLiteral("Select Category"));

    auto* sheet = new QTabWidget(this);
    m_list = new RecordListView(sheet);
    m_list->setStatusTip(QStringLiteral("Browsing Records"));
    sheet->addTab(m_list, QStringLiteral("Category"));
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_select->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttons);
    layout->addWidget(new StatusTipLine(this));
    resize(DialogUnits::size(*this, 158, 151));

    connect(m_select, &QPushButton::clicked, this, &CategoryPicker::choose);
    connect(m_close, &QPushButton::clicked, this, &CategoryPicker::reject);
    connect(m_list, &RecordListView::chosen, this, &CategoryPicker::choose);
}

CategoryPicker::~CategoryPicker()
{
    release();
}

void CategoryPicker::start()
{
    m_store.categories().open();
    m_open = true;
    FileManager& categories = m_store.categories().fileManager();
    if (categories.ensureOpen()) {
        m_view = std::make_unique<KeyedView>(*categories.file());
        m_view->setKeyOrder(CatKey::K_Category);
        m_records = new RecordListModel(*m_view,
                                        {{QStringLiteral("Category"), CatField::Category, 30},
                                         {QStringLiteral("Description"), CatField::Description, 255}},
                                        this);
        connect(m_records, &QAbstractItemModel::modelReset, this, &CategoryPicker::updateButtons);
        connect(m_records, &QAbstractItemModel::rowsInserted, this, &CategoryPicker::updateButtons);
        connect(
            m_records, &RecordListModel::readFailed, this,
            [this] {
                // Reported after the read rather than inside the list's painting, if the list is still there.
                if (m_records)
                    m_store.reporter().report(
                        1, m_store.categories().fileManager().messageArgs(m_records->lastError()));
            },
            Qt::QueuedConnection);
        m_list->setRecords(m_records, CatField::Category);
        m_list->setColumnWidths({120, 1020});
        m_records->reload();
        m_list->highlight(0);
    }
    updateButtons();
    open();
    m_list->setFocus();
}

void CategoryPicker::updateButtons()
{
    m_select->setEnabled(m_records && m_records->rowCount() > 0);
}

void CategoryPicker::choose()
{
    const int row = m_list->highlightedRow();
    if (!isOpen() || !m_records || row < 0)
        return;
    FileManager& categories = m_store.categories().fileManager();
    categories.setCurrent(m_records->record(row));
    categories.setBufferValues(m_records->record(row).values);
    finish(Response::Completed);
}

// The list reads through the view, and the view through the open file: they go first.
void CategoryPicker::release()
{
    if (!m_open)
        return;
    m_open = false;
    m_list->setRecords(nullptr, CatField::Category);
    delete m_records;
    m_records = nullptr;
    m_view.reset();
    m_store.categories().close();
}

} // namespace zendrel
