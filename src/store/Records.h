#pragma once

#include "database/FieldLayout.h"
#include "platform/TextField.h"

#include <QString>

namespace zendrel {

class StoredRow;

// The record buffers of the data files: plain values, one struct per record layout. Texts hold no
// trailing blanks once they have been through a file; toValues()/fromValues() convert to the
// engine's field order, fromRow() takes a record as read, writing over the buffer's own texts.

struct ZendrlRecord // prefix URL (and ILoc for another database's locations)
{
    QString Location;
    QString Description;
    QString Category;
    qint64 Rating = 0;
    QString Keyword;
    QString SiteInfo; // memo

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = ZendrlRecord{}; }
};

struct CategoryRecord // prefix CAT
{
    QString Category;
    qint64 Flag = 0;
    QString Description; // memo

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = CategoryRecord{}; }
};

struct CatHtmlRecord // prefix HTM
{
    QString Category;
    QString TypeOfHTML;
    QString HTMLToAdd; // memo

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = CatHtmlRecord{}; }
};

struct HistoryRecord // prefix HIS
{
    QString Type;
    QString FieldContents;
    qint64 Date = 0; // day number
    qint64 Time = 0; // hundredths of a second since midnight, plus one

    FieldValues toValues() const;
    void fromValues(const FieldValues& values);
    void fromRow(const StoredRow& row);
    void clear() { *this = HistoryRecord{}; }
};

struct LineRecord // prefixes ASC and OUT
{
    QString Line;
    void clear() { Line.clear(); }
};

// The shared record buffers, one per file, handed to every window.
struct RecordBuffers
{
    ZendrlRecord URL;
    ZendrlRecord ILoc;
    CategoryRecord CAT;
    CatHtmlRecord HTM;
    HistoryRecord HIS;
    LineRecord ASC;
    LineRecord OUT;

    void clear() { *this = RecordBuffers{}; }
};

} // namespace zendrel
