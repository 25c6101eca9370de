#pragma once

#include "database/FieldLayout.h"
#include "platform/TextField.h"

#include <QString>

namespace zendrel {

class StoredRow;

// The records of the data files: plain values, one struct per record layout. Texts hold no trailing
// blanks once they have been through a file; toValues()/fromValues() convert to the engine's field
// order, fromRow() takes a record as read, writing over the record's own texts where it can.

struct LocationRecord // prefix URL (and ILoc for another database's locations)
{
    QString location;
    QString description;
    QString category;
    qint64 rating = 0;
    QString keyword;
    QString siteInfo; // memo
    QString tags;     // joined by commas, as LocationTags::normalised() gives them

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = LocationRecord{}; }
};

struct CategoryRecord // prefix CAT
{
    QString category;
    qint64 flag = 0;
    QString description; // memo

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = CategoryRecord{}; }
};

struct FragmentRecord // prefix HTM
{
    QString category;
    QString typeOfHtml;
    QString htmlToAdd; // memo

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = FragmentRecord{}; }
};

struct HistoryRecord // prefix HIS
{
    QString type;
    QString fieldContents;
    qint64 date = 0; // day number
    qint64 time = 0; // hundredths of a second since midnight, plus one

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = HistoryRecord{}; }
};

} // namespace zendrel
