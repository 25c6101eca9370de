/*
 * Holds the wording and the level of each numbered message in one constant table and finds an
 * entry by its number. The error reporter reads the caption and text from here, fills in the
 * placeholders, and takes from the level how the message is shown. Entries are handed out by
 * pointer or reference into the table, which is built once and not changed afterwards, so they
 * stay valid while the program runs normally.
 */
#include "store/ErrorTable.h"

namespace zendrel {

// The table is a local static, built at the first call rather than at program start, so that code
// running during static initialisation can use it too. C++ makes that first construction happen
// once even when several threads call together. Callers get a reference to the one table, not a
// copy.
const std::vector<ErrorEntry>& errorTable()
{
    // Each entry gives number, level, caption and text. The reporter shows level 1 as a question
    // and level 5 as a notice; levels 2 and 3 end the program unless the caller asks otherwise, so
    // changing a level changes what the program does and not just how the message looks. At
    // present only the errors on creating or opening a file, building a key, and using a file
    // before it is open have those levels. Captions repeat, as "Range Error" does, so a message
    // can be told apart only by its number.
    static const std::vector<ErrorEntry> table = {
        {Message::RecordRetrievalError, 5, QStringLiteral("Record Retrieval Error"),
         QStringLiteral("Error: (%ErrorText) attempting to access a record from the %File file.  Returning "
                        "to previous window.")},
        {Message::AccessDenied, 5, QStringLiteral("Access Denied"),
         QStringLiteral("Could not get write access to %File so trying read-only.")},
        {Message::RecordAdded, 1, QStringLiteral("Record Added"),
         QStringLiteral("This record has been added to the file. Do you want to add another record?")},
        {Message::RecordInsertError, 5, QStringLiteral("Record Insert Error"),
         QStringLiteral("An error was experienced during the creation of a record. Error: %ErrorText.")},
        {Message::AddNewRecord, 5, QStringLiteral("Add New Record?"),
         QStringLiteral("Record match not found, do you wish to add a new one?")},
        {Message::ChangedElsewhere, 5, QStringLiteral("Record Was Not Updated"),
         QStringLiteral("This record was changed by another station.")},
        {Message::ChangedElsewhereShown, 5, QStringLiteral("Record Was Not Updated"),
         QStringLiteral(
             "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
             "Button or Ctrl+' to recall your changes.")},
        {Message::ChangesWillBeLost, 1, QStringLiteral("Changes will be lost!"),
         QStringLiteral("Are you sure you want to cancel?")},
        {Message::ConfirmDelete, 1, QStringLiteral("Confirm Delete"),
         QStringLiteral("Are you sure you want to delete the highlighted record?")},
        {Message::FileCreationError, 3, QStringLiteral("File Creation Error"),
         QStringLiteral("Error: (%ErrorText) creating %File.")},
        {Message::RecordNotDeleted, 5, QStringLiteral("Record was not deleted"),
         QStringLiteral("An error (%ErrorText) was experienced when deleting a record from the %File file.")},
        {Message::FormCannotDelete, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to delete a record")},
        {Message::DuplicateKey, 5, QStringLiteral("Duplicate Key Error"),
         QStringLiteral("Adding this record creates a duplicate entry for the key: %Message")},
        {Message::FieldNotInFile, 5, QStringLiteral("Field contents error"),
         QStringLiteral("The value of %Field must be found in the %Message file.")},
        {Message::ValueNotInList, 5, QStringLiteral("Value Error"),
         QStringLiteral("The value of %Field must be in the list : %Message.")},
        {Message::ValueOutOfRange, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be between %Message.")},
        {Message::ValueTooHigh, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be lower than %Message.")},
        {Message::ValueTooLow, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be higher than %Message.")},
        {Message::FileLoadError, 5, QStringLiteral("File Load Error"),
         QStringLiteral("%File File Load Error.  Error: %ErrorText.")},
        {Message::FormCannotInsert, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to insert a record")},
        {Message::TransactionCancelled, 5, QStringLiteral("Transaction cancelled"),
         QStringLiteral("Error: (%ErrorText) attempting to frame the transaction on %File.")},
        {Message::NoRecords, 5, QStringLiteral("No Records"),
         QStringLiteral("There are no records available to process.")},
        {Message::FileAccessError, 3, QStringLiteral("File Access Error"),
         QStringLiteral("File (%File) could not be opened.  Error: %ErrorText.")},
        {Message::ProcedureNotDefined, 5, QStringLiteral("Procedure not defined"),
         QStringLiteral("The Procedure %Message has not been defined.")},
        {Message::RecordNotUpdated, 5, QStringLiteral("Record was not updated"),
         QStringLiteral("An error (%ErrorText) was experienced when making changes to the %File file.")},
        {Message::KeyNotBuilt, 3, QStringLiteral("Key was not built"),
         QStringLiteral("Error: (%ErrorText) repairing key for %File.")},
        {Message::InvalidKey, 5, QStringLiteral("Invalid Key"),
         QStringLiteral("%File key file is invalid. Key must be rebuilt.")},
        {Message::RecordHeldElsewhere, 5, QStringLiteral("Record not read"),
         QStringLiteral("A record held by another station was encountered reading from the %File file.")},
        {Message::ReferencedOnDelete, 5, QStringLiteral("Referential Integrity Delete Error"),
         QStringLiteral(
             "This record is referenced from the file %File. This record cannot be deleted while these "
             "references exist.")},
        {Message::ReferencedOnUpdate, 5, QStringLiteral("Referential Integrity Update Error"),
         QStringLiteral("This record is referenced from the file %File. Linking field(s) have been "
                        "restricted from change "
                        "and have been reset to original values.")},
        {Message::AutoIncrementError, 1, QStringLiteral("Auto Increment Error"),
         QStringLiteral(
             "Attempts to automatically number this record have failed.  Error: %ErrorText. Try Again?")},
        {Message::RecordDeleteError, 1, QStringLiteral("Record Delete Error"),
         QStringLiteral(
             "An error was experienced deleting this record. Do you want to try to delete it again?")},
        {Message::RecordUpdateError, 1, QStringLiteral("Record Update Error"),
         QStringLiteral("An error was experienced changing this record. Do you want to try to save again?")},
        {Message::SaveRecord, 1, QStringLiteral("Save Record"),
         QStringLiteral("Do you want to save the changes to this record?")},
        {Message::BeginningOfFile, 1, QStringLiteral("Beginning of File Error"),
         QStringLiteral("The beginning of the file was encountered. Do you want to start again from the end "
                        "of the file?")},
        {Message::EndOfFile, 1, QStringLiteral("End of File Error"),
         QStringLiteral(
             "The end of the file was encountered. Do you want to start again from the beginning?")},
        {Message::FormCannotUpdate, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to update a record")},
        {Message::FileUsageError, 2, QStringLiteral("File Usage Error"),
         QStringLiteral("Attempt to use file (%File) before it was opened")},
        {Message::ViewOpenError, 5, QStringLiteral("View Open Error"),
         QStringLiteral(
             "Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored.")},
    };
    // Placeholders must be spelt exactly as the reporter knows them, capitals included, or they
    // reach the user as they stand. What %Message means depends on the entry: the key for a
    // duplicate, the other file for a value that must be found there, the limits for a range. With
    // Rating as the field and "0 and 10" as the message, the range text reads "The value of Rating
    // must be between 0 and 10."
    return table;
}

// Looks the number up by going through the table from the start, which is quick enough for a list
// this short that is read when a message is shown. The order of the entries therefore has no
// meaning, except that the first would win if a number were entered twice. The pointer belongs to
// the table and must not be deleted.
const ErrorEntry* findError(Message message)
{
    // The loop variable has to be a reference: its address is returned, and that of a copy would
    // be invalid once the loop ends.
    for (const ErrorEntry& e : errorTable())
        if (e.message == message)
            return &e;
    // A number without an entry is not an error here, but callers must test for null. The reporter
    // then uses the caption "Error", a text with the bare number, and level 5.
    return nullptr;
}

} // namespace zendrel
