/*
 * Holds a fixed table of numbered texts and passes it to a query builder, one call per text. The
 * table is built at compile time, so it is ready before any code runs and nothing here changes it
 * afterwards. One function gives a read-only view of it, and the other walks it from top to bottom
 * and sends each number with its text. The numbers have gaps and are not all in rising order, so
 * an entry's number says nothing about its place: number 31 is the thirteenth entry, at position
 * 12.
 */
#include "engine/app/QueryBuilderTexts.h"

#include <array>

namespace zendrel::QueryBuilderTexts {

namespace {

// Numbers are handed over as texts; 170 is the one-character text "1".
constexpr std::array<QueryBuilderText, 124> kTexts{{
    // Comparison operators (9 before 8, as the operator list shows them).
    {1, u"Is Equal To"},
    {2, u"Is NOT Equal To"},
    {3, u"Is Greater Than"},
    {4, u"Is Less Than"},
    {5, u"Is Greater Than or Equal To"},
    {6, u"Is Less Than or Equal To"},
    {7, u"Begins With"},
    {9, u"Does NOT Begin With"},
    {8, u"Contains"},
    {10, u"Does NOT Contain"},
    {11, u"Is Checked"},
    {12, u"Is NOT Checked"},
    // Message captions and texts.
    {31, u"ErrorLoadingQuery"},
    {32, u"An error has prevented the Query Wizard from loading your query at this time."},
    {33, u"Invalid Query"},
    {34, u"The query you have designed is invalid.|Please review your query and correct the problem."},
    {35, u"Overwrite Query"},
    {36, u"Do you want to overwrite the query you are editing?"},
    {37, u"Query No Longer Valid"},
    {38, u"This query is no longer valid because fields|and/or expressions were renamed or deleted from|the "
         u"database after you created the query.| |You should go through the query and make the|necessary "
         u"corrections to fix this query."},
    {39, u"Restricted Query"},
    {40, u"Sorry, this is a restricted query and may not be modified."},
    {41, u"Save Query"},
    {42, u"Would you like to save this query?"},
    // Fonts: a name, then its size in points.
    {71, u"MS Sans Serif"},
    {72, u"10"},
    {73, u"MS Sans Serif"},
    {74, u"10"},
    {75, u"MS Sans Serif"},
    {76, u"8"},
    {77, u"MS Sans Serif"},
    {78, u"8"},
    {79, u"MS Sans Serif"},
    {80, u"12"},
    // Query wizard pages.
    {100, u""},
    {101, u"Add a New AND Query Element"},
    {102, u"New AND Condition"},
    {103, u"AND"},
    {104, u"Go Back to the Previous Page"},
    {105, u"Goto Previous Page"},
    {106, u"< &Back"},
    {107, u"Cancel Changes and Exit Wizard"},
    {108, u"Cancel Changes"},
    {109, u"Cancel"},
    {110, u"Change Query Element"},
    {111, u"Change Element"},
    {112, u"&Change"},
    {113, u"Delete Query Element"},
    {114, u"Delete Element"},
    {115, u"&Delete"},
    {116, u"Finish the Wizard and Run Query"},
    {117, u"Run the Query"},
    {118, u"&Finish"},
    {119, u"Manually Enter Query Criteria"},
    {120, u"Manual Query Entry"},
    {121, u"&Manual"},
    {122, u"Go Forward to the Next Page"},
    {123, u"Goto Next Page"},
    {124, u"&Next >"},
    {125, u"Add a New OR Query Element"},
    {126, u"New OR Condition"},
    {127, u"OR"},
    {151, u"Constant &Value"},
    {152, u"E&xpression"},
    {153, u"&Another Field"},
    {154, u"Current Query"},
    {155, u"Add conditions by pressing the AND or OR buttons."},
    {156, u"Press Change or Delete to modify a condition."},
    {157, u"Enter a value to complete your expression."},
    {158, u"Field Selection"},
    {159, u"Fields to Evaluate"},
    {160, u"Manual Override"},
    {161, u"Compare Using Absolute Values"},
    {162, u"Compare Using Case Sensitive Matching"},
    {163, u"(New Query)"},
    {164, u"Operation Selection"},
    {165, u"Query Operations"},
    {166, u"Select a field from the list below."},
    {167, u"Select an Option Below"},
    {168, u"Select a query operation to perform on the selected field."},
    {169, u"Value Entry"},
    {170, u"1"},
    {171, u"Query Wizard"},
    // Saved queries window.
    {200, u""},
    {201, u"Query Description"},
    {202, u"Saved Queries"},
    {203, u"Edit the Selected Query"},
    {204, u"Edit Query"},
    {205, u"&Change"},
    {206, u"Cancel Request to Select a Saved Query"},
    {207, u"Cancel Query Request"},
    {208, u"Close"},
    {209, u"Remove the Selected Query"},
    {210, u"Remove Query"},
    {211, u"&Delete"},
    {212, u"Add a New Query"},
    {213, u"Add Query"},
    {214, u"&Insert"},
    {215, u"Run the Selected Query"},
    {216, u"Run Query"},
    {217, u"&Select"},
    {218, u"MS Sans Serif"},
    {219, u"8"},
    {220, u"Query No Longer Valid"},
    {221,
     u"This query is no longer valid because fields|and/or expressions were renamed or deleted from|the "
     u"database after you created the query.| |You must edit the query and fix the problems|before it can "
     u"be used."},
    // Query description window.
    {230, u""},
    {231, u"Enter a new description for the query or press OK to accept the existing description."},
    {232, u"Enter a description for the new query."},
    {233, u"Changing an Existing Query"},
    {234, u"Deleting a Saved Query"},
    {235, u"Adding a New Query"},
    {236, u"Query Description:"},
    {237, u"Cancel Save and Go Back to Editing Query"},
    {238, u"Cancel Save"},
    {239, u"Cancel"},
    {240, u"Accept Description and Save Query"},
    {241, u"Save Query"},
    {242, u"OK"},
    {243, u"MS Sans Serif"},
    {244, u"8"},
    // Other.
    {300, u"Converting Saved Query Data -- Please Wait..."},
    {301, u"Converting Data File Structure  -- Please Wait..."},
    {302, u"All Records"},
    {303, u"Custom Query..."},
}};

} // namespace

// The view borrows the table and owns nothing, but the table lives as long as the program, so a
// caller may keep the view. Look an entry up by comparing its index field, not by subscripting
// with the number: position 7 holds number 9, and position 8 holds number 8.
std::span<const QueryBuilderText> table()
{
    // The array converts to a span of its address and its length, 124, without copying an entry.
    // That length is part of the array's type: a line added without raising it does not compile,
    // while a line removed without lowering it leaves a last entry with index 0 and a null text.
    return kTexts;
}

// The number travels with each text, so the receiver never has to work it out from the order of
// the calls. Vertical bars and ampersands go over unchanged, since nothing here interprets them.
// No state is kept between calls, so calling this again repeats the same 124 calls.
void handTo(QueryDisplayTexts& queryBuilder)
{
    // The walk follows the table's own order, so 9 arrives before 8; sorting the entries by number
    // would change that. The entries only view literals, and toString() makes a QString with its
    // own copy of the characters for each call.
    for (const QueryBuilderText& entry : kTexts)
        queryBuilder.setText(entry.index, entry.text.toString());
}

} // namespace zendrel::QueryBuilderTexts
