#pragma once

#include "store/Records.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zendrel {

// What the head of an HTML document is made of.
struct DocumentHead
{
    QString documentTitle; // the "Replace Title" fragment of "_Before All"; blank when it has none
    QStringList beforeAll; // its other fragments, in the order of their kinds' texts
    QDate date;            // the day the head is written
};

// A category block about to open: its category as the location that opens it has it, and the
// category's fragments (blank when missing).
struct BlockOpening
{
    QString category;
    QString beforeCategory;
    QString beforeCategoryTitle;
    QString replaceTitle;
    QString afterCategoryTitle;
};

// Why a block closes: another category follows, or the run has read its last location.
enum class BlockEnd
{
    ChangeOfCategory,
    EndOfRun
};

// Turns the parts of an export into lines. The run calls, in this order: head(); then for every
// exported location, when the layout groups into blocks and the category changes, closeBlock() (once
// a block is open) and openBlock(), then location(); at the end, when a block was opened,
// closeBlock(EndOfRun) and index(); last tail(). A layout writes to the sinks it was made with and
// touches no file itself.
class ExportLayout
{
public:
    virtual ~ExportLayout() = default;

    virtual bool groupsIntoBlocks() const { return false; }
    virtual void head(const DocumentHead& head) { Q_UNUSED(head); }
    virtual void openBlock(const BlockOpening& block) { Q_UNUSED(block); }
    virtual void location(const LocationRecord& record) = 0;
    // `afterCategory` is the "After Category" fragment of the category being closed.
    virtual void closeBlock(const QString& afterCategory, BlockEnd end)
    {
        Q_UNUSED(afterCategory);
        Q_UNUSED(end);
    }
    virtual void index() {}
    // `afterAll` holds every fragment of "_After All", in the order of their kinds' texts.
    virtual void tail(const QStringList& afterAll) { Q_UNUSED(afterAll); }
};

} // namespace zendrel
