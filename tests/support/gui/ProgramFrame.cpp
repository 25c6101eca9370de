/*
 * Hands the query builder its texts, registers the program's windows with the frame and adds the
 * starting category.
 */
#include "support/gui/ProgramFrame.h"

#include "engine/app/QueryBuilderTexts.h"

namespace zendrel::test {

ProgramFrame::ProgramFrame()
{
    QueryBuilderTexts::handTo(queryBuilder.texts());
    windows.registerWith(frame.windows());
    data.addCategory(QStringLiteral("News"));
}

} // namespace zendrel::test
