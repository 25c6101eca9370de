#pragma once

#include <QString>

#include <vector>

namespace zendrel {

// The program's numbered messages; each one's value is its number, which the texts and the
// messages' history use.
enum class Message
{
    RecordRetrievalError = 1,
    AccessDenied = 2,
    RecordAdded = 3,
    RecordInsertError = 4,
    AddNewRecord = 5,
    ChangedElsewhere = 6,
    ChangedElsewhereShown = 7,
    ChangesWillBeLost = 8,
    ConfirmDelete = 9,
    FileCreationError = 10,
    RecordNotDeleted = 11,
    FormCannotDelete = 12,
    DuplicateKey = 13,
    FieldNotInFile = 14,
    ValueNotInList = 15,
    ValueOutOfRange = 16,
    ValueTooHigh = 17,
    ValueTooLow = 18,
    FileLoadError = 19,
    FormCannotInsert = 20,
    TransactionCancelled = 21,
    NoRecords = 22,
    FileAccessError = 23,
    ProcedureNotDefined = 24,
    RecordNotUpdated = 25,
    KeyNotBuilt = 26,
    InvalidKey = 27,
    RecordHeldElsewhere = 28,
    ReferencedOnDelete = 30,
    ReferencedOnUpdate = 31,
    AutoIncrementError = 32,
    RecordDeleteError = 33,
    RecordUpdateError = 34,
    SaveRecord = 35,
    BeginningOfFile = 36,
    EndOfFile = 37,
    FormCannotUpdate = 38,
    FileUsageError = 39,
    ViewOpenError = 40,
};

// One numbered message. Level 1 is a question (Yes, No), 5 a notice (OK), 2 and 3 end the program.
struct ErrorEntry
{
    Message message = Message::RecordRetrievalError;
    int level = 5;
    QString caption;
    QString text;
};

// The program's numbered messages, by number.
const std::vector<ErrorEntry>& errorTable();
const ErrorEntry* findError(Message message);

} // namespace zendrel
