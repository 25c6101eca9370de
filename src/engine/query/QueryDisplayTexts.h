#pragma once

#include <QHash>
#include <QString>

namespace zendrel {

// The indices under which the program hands the query builder its texts. The comparison operators
// keep their own indices (QueryOperator); a caption and its message text sit on consecutive indices;
// each wizard button has a tip, a short caption and its own text.
enum class QueryText : qint32
{
    ErrorLoadingQueryCaption = 31,
    ErrorLoadingQuery = 32,
    InvalidQueryCaption = 33,
    InvalidQuery = 34,
    OverwriteQueryCaption = 35,
    OverwriteQuery = 36,
    NoLongerValidCaption = 37,
    NoLongerValid = 38,
    SaveQueryCaption = 41,
    SaveQuery = 42,

    PageTitleFont = 71, // each font is a name followed by its size in points
    InstructionFont = 73,
    ListFont = 75,
    ButtonFont = 77,
    QueryNameFont = 79,

    AndTip = 101,
    AndCaption = 102,
    AndButton = 103,
    BackTip = 104,
    BackCaption = 105,
    BackButton = 106,
    CancelTip = 107,
    CancelCaption = 108,
    CancelButton = 109,
    ChangeTip = 110,
    ChangeCaption = 111,
    ChangeButton = 112,
    DeleteTip = 113,
    DeleteCaption = 114,
    DeleteButton = 115,
    FinishTip = 116,
    FinishCaption = 117,
    FinishButton = 118,
    ManualTip = 119,
    ManualCaption = 120,
    ManualButton = 121,
    NextTip = 122,
    NextCaption = 123,
    NextButton = 124,
    OrTip = 125,
    OrCaption = 126,
    OrButton = 127,

    ConstantValue = 151,
    AnotherField = 153,
    CurrentQuery = 154,
    AddConditions = 155,
    ModifyCondition = 156,
    EnterValue = 157,
    FieldSelection = 158,
    FieldsToEvaluate = 159,
    ManualOverride = 160,
    AbsoluteValues = 161,
    CaseSensitive = 162,
    NewQuery = 163,
    OperationSelection = 164,
    QueryOperations = 165,
    SelectField = 166,
    SelectOption = 167,
    SelectOperation = 168,
    ValueEntry = 169,
    WizardTitle = 171,

    DescriptionTitle = 201,
    SavedQueriesTitle = 202,
    EditSelectedTip = 203,
    EditSelectedCaption = 204,
    EditSelectedButton = 205,
    CloseSavedTip = 206,
    CloseSavedCaption = 207,
    CloseSavedButton = 208,
    RemoveSelectedTip = 209,
    RemoveSelectedCaption = 210,
    RemoveSelectedButton = 211,
    AddSavedTip = 212,
    AddSavedCaption = 213,
    AddSavedButton = 214,
    RunSelectedTip = 215,
    RunSelectedCaption = 216,
    RunSelectedButton = 217,
    SavedQueriesFont = 218,
    SavedNoLongerValidCaption = 220,
    SavedNoLongerValid = 221,

    ChangeDescriptionPrompt = 231,
    NewDescriptionPrompt = 232,
    ChangingQueryTitle = 233,
    DeletingQueryTitle = 234,
    AddingQueryTitle = 235,
    DescriptionLabel = 236,
    CancelSaveTip = 237,
    CancelSaveCaption = 238,
    CancelSaveButton = 239,
    AcceptSaveTip = 240,
    AcceptSaveCaption = 241,
    AcceptSaveButton = 242,
    DescriptionFont = 243,

    AllRecords = 302,
};

// A font as the texts name it: a family and a size in points (0 when the size text is not a number).
struct QueryFont
{
    QString family;
    int pointSize = 0;
};

// The texts that the query builder shows, handed in by the program once at start. Every caption,
// button, message and font of the query builder's windows comes from here; an index never handed in
// reads as the empty text.
class QueryDisplayTexts
{
public:
    // Stands for the library's "set display text": a later text for the same index replaces the earlier.
    void setText(qint32 index, const QString& text);
    QString text(qint32 index) const;
    QString text(QueryText index) const { return text(qint32(index)); }
    // A message text with its vertical bars turned into line breaks.
    QString message(QueryText index) const;
    // The font whose name is at `nameIndex` and whose size follows it.
    QueryFont font(QueryText nameIndex) const;
    int count() const { return int(m_texts.size()); }

private:
    QHash<qint32, QString> m_texts;
};

} // namespace zendrel
