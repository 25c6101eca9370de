/*
 * Builds a small keyed file and a view of its "news" records before each test, and reads the view
 * once with an oversized page to get the expected descriptions. The tests then open a
 * RecordListModel with small pages at the start, the end or a given record, fetch until nothing is
 * left on either side, and compare. The last test removes a record under the model and reloads at
 * it.
 */
#include "engine/lists/RecordListModel.h"
#include "platform/RecordEngine.h"
#include "store/DataDictionary.h"
#include "store/Records.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace zendrel;

// The rows of a list read a page at a time must join up into the view's order whichever way they are
// read and wherever the reading begins.
class tst_RecordListModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestFolder> m_folder;
    // Engine, file and view are each built on the one declared before, so destruction in reverse
    // order releases the view first and the folder last.
    std::unique_ptr<RecordEngine> m_engine;
    std::unique_ptr<KeyedFile> m_file;
    std::unique_ptr<KeyedView> m_view;
    QStringList m_all; // descriptions of the view in order

    static QStringList descriptions(const RecordListModel& model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toString();
        return out;
    }
    // Fetches the record with its position by the location key. The number must be one of the 0 to
    // 22 added by init(), since the result of the fetch is not looked at.
    StoredRecord recordOf(int ordinal) const
    {
        ZendrlRecord key;
        key.Location = QStringLiteral("http://site/%1").arg(ordinal, 2, 10, QLatin1Char('0'));
        StoredRecord r;
        m_file->fetch(UrlKey::K_Location, key.toValues(), &r);
        return r;
    }

private slots:
    void init();
    void readsUpAndDownFromAnywhere_data();
    void readsUpAndDownFromAnywhere();
    void reloadAtAGoneRecordFindsTheOneAfter();
};

void tst_RecordListModel::init()
{
    m_folder = std::make_unique<test::TestFolder>();
    m_engine = std::make_unique<RecordEngine>();
    QVERIFY(
        m_engine
            ->create(QStringLiteral("ZENDRL"), m_folder->file(QStringLiteral("URL_L.TPS")), zendrlLayout())
            .ok());
    m_file = std::make_unique<KeyedFile>(*m_engine, zendrlLayout(), QStringLiteral("ZENDRL"));
    // Descriptions with ties, so that the order falls back to the record's position.
    for (int i = 0; i < 23; ++i) {
        // Records 1, 10 and 19 all get d01, for example.
        const QString description = QStringLiteral("d%1").arg(i % 9, 2, 10, QLatin1Char('0'));
        QVERIFY(m_file
                    ->add({QStringLiteral("http://site/%1").arg(i, 2, 10, QLatin1Char('0')), description,
                           i % 4 ? QStringLiteral("News") : QStringLiteral("Sport"), QVariant(qint64(0)),
                           QString(), QString()},
                          nullptr)
                    .ok());
    }
    m_view = std::make_unique<KeyedView>(*m_file);
    m_view->setKeyOrder(UrlKey::K_Category);
    // Matches "News" in any letter case and leaves out the "Sport" records.
    m_view->setRange(UrlField::Category, QStringLiteral("news"));
    // A page of 1000 holds the complete view, so a single reload reads it all.
    RecordListModel whole(*m_view, {{QString(), UrlField::Description, 0}}, nullptr, 1000);
    whole.reload();
    m_all = descriptions(whole);
    // Of the 23 records, the six multiples of 4 from 0 to 20 are "Sport", which leaves 17.
    QCOMPARE(m_all.size(), 17);
}

void tst_RecordListModel::readsUpAndDownFromAnywhere_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("ordinal"); // the record to reload at; -1: the start, -2: the end
    QTest::newRow("from the start, pages of 1") << 1 << -1;
    QTest::newRow("from the start, pages of 4") << 4 << -1;
    QTest::newRow("from the end, pages of 4") << 4 << -2;
    QTest::newRow("around a middle record, pages of 3") << 3 << 10;
    QTest::newRow("around the first record, pages of 3") << 3 << 1;
    QTest::newRow("around a middle record, one page holds all") << 100 << 10;
}

// Opens the list at the given place, then reads upwards and downwards until both sides are used
// up. The rows must then be the expected ones whatever the page size.
void tst_RecordListModel::readsUpAndDownFromAnywhere()
{
    QFETCH(int, pageSize);
    QFETCH(int, ordinal);
    RecordListModel model(*m_view, {{QString(), UrlField::Description, 0}}, nullptr, pageSize);
    if (ordinal == -1) {
        model.reload();
    } else if (ordinal == -2) {
        model.reloadAtEnd();
        QCOMPARE(descriptions(model).last(), m_all.last());
    } else {
        const StoredRecord target = recordOf(ordinal);
        // The row depends on how many were read before the record, so the test checks the position
        // at that row and not the row number.
        const int row = model.reloadAt(target);
        QCOMPARE(model.record(row).position, target.position);
    }
    // Rows read here go in front of those held, so they must arrive in view order for the final
    // comparison to hold.
    while (model.canFetchBefore())
        model.fetchBefore();
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QCOMPARE(descriptions(model), m_all);
}

void tst_RecordListModel::reloadAtAGoneRecordFindsTheOneAfter()
{
    RecordListModel model(*m_view, {{QString(), UrlField::Description, 0}}, nullptr, 3);
    model.reload();
    // A second page of 3 brings in the rows 3 to 5, which the next lines need.
    model.fetchMore(QModelIndex());
    // Both records are copied before the reload replaces the rows they came from.
    const StoredRecord gone = model.record(4);
    const StoredRecord next = model.record(5);
    QVERIFY(m_file->remove(gone.position).ok());
    QCOMPARE(model.record(model.reloadAt(gone)).position, next.position);
}

QTEST_GUILESS_MAIN(tst_RecordListModel)
#include "tst_RecordListModel.moc"
