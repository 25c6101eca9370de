#pragma once

#include <QFile>
#include <QString>

namespace zendrel {

// Text files handled one line per record of `kLineWidth` characters.
//
// Writing (the line rule of every export): a line is its text cut at the 512th character, up to its
// last non-blank character, followed by CR LF, encoded as UTF-8. Nothing is escaped: line breaks
// inside the text stand in the file as they are.
//
// Reading: lines may end in CR LF, LF or CR. The UTF-8 signature is skipped at the start of the
// document only; a U+FEFF anywhere else is part of the text. Each line is decoded as UTF-8, or, when its
// bytes are not UTF-8, as Windows-1252. A line longer than 512 characters is delivered as several records of
// 512 characters each (the last one shorter), so nothing of the document is lost; continues() tells the
// reader that the record just read goes on in the next one.
constexpr int kLineWidth = 512;

// Whether a written line is cut at kLineWidth characters (the rule) or kept whole, for a document
// whose lines must not be broken (a bookmark file's links).
enum class LineCut
{
    AtWidth,
    Never
};

class LineFileReader
{
public:
    // The file is read in blocks of this size, and the lines are found in them.
    static constexpr qsizetype kBlockBytes = 64 * 1024;

    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const { return m_file.errorString(); }
    qint64 size() const { return m_file.size(); }
    // How many bytes of the file have been read: up to the end of the last line read, line end
    // included.
    qint64 position() const { return m_blockStart + m_at; }
    // false at the end of the file.
    bool readLine(QString* line);
    bool continues() const { return m_continues; }

private:
    // The next line's bytes, its end left out, in m_line; false at the end of the file.
    bool readRawLine();
    // Reads the next block when the one in hand is used up; false at the end of the file.
    bool fill();
    qsizetype nextLineFeed();

    QFile m_file;
    QByteArray m_block; // the block in hand, m_end bytes of it read
    qsizetype m_end = 0;
    qsizetype m_at = 0;        // where the next line begins in it
    qsizetype m_lineFeed = -1; // the first LF at or after m_at in the block, or m_end when none
    qint64 m_blockStart = 0;   // the block's place in the file
    QByteArrayView m_line;     // the line read last: in the block, or in m_joined when it crossed blocks
    QByteArray m_joined;
    QString m_pending;         // the line being handed over in records
    qsizetype m_pendingAt = 0; // where its next record begins
    bool m_continues = false;
};

class LineFileWriter
{
public:
    enum class Mode
    {
        Replace,
        Append
    };
    bool open(const QString& path, Mode mode, LineCut cut = LineCut::AtWidth);
    // false when the line, or lines held back before it, could not be written, with errorString()
    // saying why.
    bool addLine(const QString& text);
    // false when what was held back could not be written; errorString() then still says why.
    bool close();
    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const;

    // The bytes that the line rule writes for `text`, line end included.
    static QByteArray encodeLine(const QString& text);
    static QByteArray encodeLine(const QString& text, LineCut cut);

private:
    // Lines are encoded into m_pending and written out in blocks of this size or more.
    static constexpr qsizetype kBlockBytes = 64 * 1024;
    bool writePending();

    LineCut m_cut = LineCut::AtWidth;
    QFile m_file;
    QByteArray m_pending;
    QString m_closeError;
};

// Decodes bytes as UTF-8, or as Windows-1252 when they are not valid UTF-8.
QString decodeDocumentText(const QByteArray& bytes);

} // namespace zendrel
