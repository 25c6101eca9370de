#pragma once

#include "store/FileManager.h"

#include <utility>
#include <vector>

namespace zendrel {

enum class RelationRule
{
    None,
    Cascade
};
enum class DeleteMode
{
    Confirm,
    NoConfirm
};

// Keeps one file consistent with the files related to it. Opening it opens its own file and, once
// each, every file related to it, following relations onwards. Writing back or deleting a record
// applies the change and delete rules of its relations inside one transaction: all of it happens, or
// none of it.
class RelationManager
{
public:
    // How long a cascade waits for other processes' locks before it gives up.
    static constexpr int kTransactionWaitMs = 2000;

    RelationManager(FileManager& file, RecordEngine& engine, ErrorReporter& reporter);

    FileManager& fileManager() const { return m_file; }
    RecordEngine& engine() const { return m_engine; }
    ErrorReporter& reporter() const { return m_reporter; }

    // `links` pairs a field of this file with the field of the related file that matches it. A change
    // cascade writes the new values into every related record in one statement, through the related
    // key, whose leading components the links' fields must be; the related file's own change rules
    // are not applied to them (none of the files that a change cascade reaches has any).
    void addRelation(RelationManager& related, int relatedKey, std::vector<std::pair<int, int>> links,
                     RelationRule onChange, RelationRule onDelete);

    void open();
    void close();
    // Opens the data file and every file related to it now (they must be open before a transaction
    // begins); false when one was refused (its message has been shown).
    bool openRelatedFiles();

    // Writes `record` back over the one last read and applies the change rules. `record` then holds
    // what was stored; on failure nothing is changed and `record` holds what it held (or, when another
    // process changed the record, that process's values).
    Outcome update(FieldValues& record, ChangedMessage changed = ChangedMessage::Plain);
    template <FileRecord Record>
    Outcome update(Record& record, ChangedMessage changed = ChangedMessage::Plain)
    {
        FieldValues values = record.toValues();
        const Outcome o = update(values, changed);
        record.fromValues(values);
        return o;
    }
    // Deletes the record last read (as it was when asked) and, by the delete rules, its related records.
    Outcome deleteRecord(DeleteMode mode = DeleteMode::NoConfirm);

private:
    struct Relation
    {
        RelationManager* related = nullptr;
        int relatedKey = 0;
        std::vector<std::pair<int, int>> links;
        RelationRule onChange = RelationRule::None;
        RelationRule onDelete = RelationRule::None;
    };

    void collect(std::vector<RelationManager*>& out);
    // This file and every file that a cascade rule reaches from it.
    void collectCascades(std::vector<RelationManager*>& out);
    bool openCascadedFiles();
    bool hasCascades() const;
    bool linksDiffer(const Relation& r, const FieldValues& before, const FieldValues& after) const;
    // Positions the related file at its first record filed under `parent` and reads it; false at the
    // end of the records filed there.
    Outcome firstChild(const Relation& r, const FieldValues& parent);
    Outcome nextChild(const Relation& r, const FieldValues& parent);
    bool isChildOf(const Relation& r, const FieldValues& child, const FieldValues& parent) const;
    // The cascades, inside the caller's transaction; they show their own messages.
    bool renameChildren(const Relation& r, const FieldValues& before, const FieldValues& after);
    bool deleteWithin();

    FileManager& m_file;
    RecordEngine& m_engine;
    ErrorReporter& m_reporter;
    std::vector<Relation> m_relations;
    MessageArgs m_failure; // the file and error at which the last cascade delete stopped
};

} // namespace zendrel
