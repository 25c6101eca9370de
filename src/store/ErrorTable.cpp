/*
 * Holds the fixed list of numbered messages and looks one up by its number. The list is built on
 * the first call of errorTable(), and findError() searches that same list, so its callers get
 * pointers into it and not copies. Code elsewhere names a message by a literal number, as
 * FileManager does when it reports 23 for a file that cannot be opened, so an entry's number must
 * stay tied to its meaning.
 */
#include "store/ErrorTable.h"

namespace zendrel {

// A static inside the function is built once, when first asked for, so code that runs during the
// program's start-up can use the table before other globals exist. C++ guarantees that two threads
// calling together still build it only once. The reference stays good until the program's static
// objects are destroyed, and being const it lets callers read the entries but not change them.
const std::vector<ErrorEntry>& errorTable()
{
    // Each row gives number, level, caption and text in the field order of ErrorEntry, so a new
    // member must go after these four or every row must change. The numbers run from 1 to 40
    // without 29, so a position is not a number: message 30 sits at index 28. %Message means
    // something different from row to row: a key's description in 13, a file in 14, a list of
    // values in 15, a limit in 17 and 18. For a key described as Title, message 13 ends with
    // "duplicate entry for the key: Title".
    static const std::vector<ErrorEntry> table = {
        {1, 5, QStringLiteral("Record Retrieval Error"),
         QStringLiteral("Error: (%ErrorText) attempting to access a record from the %File file.  Returning "
                        "to previous window.")},
        {2, 5, QStringLiteral("Access Denied"),
         QStringLiteral("Could not get write access to %File so trying read-only.")},
        {3, 1, QStringLiteral("Record Added"),
         QStringLiteral("This record has been added to the file. Do you want to add another record?")},
        {4, 5, QStringLiteral("Record Insert Error"),
         QStringLiteral("An error was experienced during the creation of a record. Error: %ErrorText.")},
        {5, 5, QStringLiteral("Add New Record?"),
         QStringLiteral("Record match not found, do you wish to add a new one?")},
        {6, 5, QStringLiteral("Record Was Not Updated"),
         QStringLiteral("This record was changed by another station.")},
        {7, 5, QStringLiteral("Record Was Not Updated"),
         QStringLiteral(
             "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
             "Button or Ctrl+' to recall your changes.")},
        {8, 1, QStringLiteral("Changes will be lost!"), QStringLiteral("Are you sure you want to cancel?")},
        {9, 1, QStringLiteral("Confirm Delete"),
         QStringLiteral("Are you sure you want to delete the highlighted record?")},
        {10, 3, QStringLiteral("File Creation Error"), QStringLiteral("Error: (%ErrorText) creating %File.")},
        {11, 5, QStringLiteral("Record was not deleted"),
         QStringLiteral("An error (%ErrorText) was experienced when deleting a record from the %File file.")},
        {12, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to delete a record")},
        {13, 5, QStringLiteral("Duplicate Key Error"),
         QStringLiteral("Adding this record creates a duplicate entry for the key: %Message")},
        {14, 5, QStringLiteral("Field contents error"),
         QStringLiteral("The value of %Field must be found in the %Message file.")},
        {15, 5, QStringLiteral("Value Error"),
         QStringLiteral("The value of %Field must be in the list : %Message.")},
        {16, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be between %Message.")},
        {17, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be lower than %Message.")},
        {18, 5, QStringLiteral("Range Error"),
         QStringLiteral("The value of %Field must be higher than %Message.")},
        {19, 5, QStringLiteral("File Load Error"),
         QStringLiteral("%File File Load Error.  Error: %ErrorText.")},
        {20, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to insert a record")},
        {21, 5, QStringLiteral("Transaction cancelled"),
         QStringLiteral("Error: (%ErrorText) attempting to frame the transaction on %File.")},
        {22, 5, QStringLiteral("No Records"), QStringLiteral("There are no records available to process.")},
        {23, 3, QStringLiteral("File Access Error"),
         QStringLiteral("File (%File) could not be opened.  Error: %ErrorText.")},
        {24, 5, QStringLiteral("Procedure not defined"),
         QStringLiteral("The Procedure %Message has not been defined.")},
        {25, 5, QStringLiteral("Record was not updated"),
         QStringLiteral("An error (%ErrorText) was experienced when making changes to the %File file.")},
        {26, 3, QStringLiteral("Key was not built"),
         QStringLiteral("Error: (%ErrorText) repairing key for %File.")},
        {27, 5, QStringLiteral("Invalid Key"),
         QStringLiteral("%File key file is invalid. Key must be rebuilt.")},
        {28, 5, QStringLiteral("Record not read"),
         QStringLiteral("A record held by another station was encountered reading from the %File file.")},
        {30, 5, QStringLiteral("Referential Integrity Delete Error"),
         QStringLiteral(
             "This record is referenced from the file %File. This record cannot be deleted while these "
             "references exist.")},
        {31, 5, QStringLiteral("Referential Integrity Update Error"),
         QStringLiteral("This record is referenced from the file %File. Linking field(s) have been "
                        "restricted from change "
                        "and have been reset to original values.")},
        {32, 1, QStringLiteral("Auto Increment Error"),
         QStringLiteral(
             "Attempts to automatically number this record have failed.  Error: %ErrorText. Try Again?")},
        {33, 1, QStringLiteral("Record Delete Error"),
         QStringLiteral(
             "An error was experienced deleting this record. Do you want to try to delete it again?")},
        {34, 1, QStringLiteral("Record Update Error"),
         QStringLiteral("An error was experienced changing this record. Do you want to try to save again?")},
        {35, 1, QStringLiteral("Save Record"),
         QStringLiteral("Do you want to save the changes to this record?")},
        {36, 1, QStringLiteral("Beginning of File Error"),
         QStringLiteral("The beginning of the file was encountered. Do you want to start again from the end "
                        "of the file?")},
        {37, 1, QStringLiteral("End of File Error"),
         QStringLiteral(
             "The end of the file was encountered. Do you want to start again from the beginning?")},
        {38, 5, QStringLiteral("Invalid Request"),
         QStringLiteral("This form cannot be used to update a record")},
        {39, 2, QStringLiteral("File Usage Error"),
         QStringLiteral("Attempt to use file (%File) before it was opened")},
        {40, 5, QStringLiteral("View Open Error"),
         QStringLiteral(
             "Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored.")},
    };
    // Returned by reference, so the addresses of the entries are the same on each call;
    // findError() depends on this for the pointers it hands out.
    return table;
}

// Returns the entry with this number, or null when there is none, so a caller must test the result
// before reading a caption or level. findError(30) gives the referential delete message, while
// findError(29), findError(0) and findError(41) give null. The pointer belongs to the table and
// must not be deleted.
const ErrorEntry* findError(int number)
{
    // The search compares numbers instead of indexing, which the gap at 29 requires. The first
    // match wins, so a second row with the same number would never be found. The loop variable is
    // a reference because its address is returned; a copy would be gone after the loop.
    for (const ErrorEntry& e : errorTable())
        if (e.number == number)
            return &e;
    return nullptr;
}

} // namespace zendrel
