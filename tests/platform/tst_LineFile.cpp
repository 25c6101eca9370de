/*
 * Fixes the line format that LineFileWriter produces and LineFileReader takes apart again. Writing
 * drops trailing blanks, cuts at 512 characters and ends the line with CR LF; reading accepts CR
 * LF, LF or CR alone. A longer line arrives in records, which the caller joins for as long as
 * continues() is true. Many rows put a line end or a character across the edge of a block of
 * kBlockBytes, where the text and the reported byte position must still be right.
 * decodeDocumentText is also tested by itself, on UTF-8 and on Windows-1252.
 */
#include "platform/LineFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QtTest>

using namespace zendrel;

class tst_LineFile : public QObject
{
    Q_OBJECT

private slots:
    void lineRule_data();
    void lineRule();
    void writtenFileHoldsExactlyTheLines();
    void readsEveryLineEnding();
    void signatureOnlyAtTheDocumentStart();
    void longLinesArriveInRecordsOf512();
    void linesAcrossBlocks_data();
    void linesAcrossBlocks();
    void decoding_data();
    void decoding();
    void missingFileCannotBeOpened();
};

void tst_LineFile::lineRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QStringLiteral("<html>") << QByteArray("<html>\r\n");
    // Only the blanks at the end go; the indentation in front stays.
    QTest::newRow("trailing blanks dropped") << QStringLiteral("  <td>   ") << QByteArray("  <td>\r\n");
    QTest::newRow("all blank is an empty line") << QStringLiteral("     ") << QByteArray("\r\n");
    // One call can therefore put several lines into the file, and only the end of the whole text
    // gets the CR LF.
    QTest::newRow("inner line breaks stand as they are")
        << QStringLiteral("one\ntwo\r\nthree") << QByteArray("one\ntwo\r\nthree\r\n");
    QTest::newRow("nothing escaped") << QStringLiteral("\"a\",<b>&amp;") << QByteArray("\"a\",<b>&amp;\r\n");
    // 510 x and "yz" make the 512 characters; "-lost" falls away.
    QTest::newRow("cut at 512 characters")
        << (QString(510, QLatin1Char('x')) + QStringLiteral("yz-lost")) << (QByteArray(510, 'x') + "yz\r\n");
    QTest::newRow("utf-8") << QString::fromUtf8("caf\xC3\xA9") << QByteArray("caf\xC3\xA9\r\n");
}

void tst_LineFile::lineRule()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(LineFileWriter::encodeLine(text), bytes);
}

void tst_LineFile::writtenFileHoldsExactlyTheLines()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("out.htm"));
    // The same writer is opened three times, with a close() before each new open.
    LineFileWriter writer;
    QVERIFY(writer.open(path, LineFileWriter::Mode::Replace));
    QVERIFY(writer.addLine(QStringLiteral("first  ")));
    // A null string still counts as a line and writes just its CR LF.
    QVERIFY(writer.addLine(QString()));
    QVERIFY(writer.close());
    QVERIFY(writer.open(path, LineFileWriter::Mode::Append));
    QVERIFY(writer.addLine(QStringLiteral("third")));
    QVERIFY(writer.close());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("first\r\n\r\nthird\r\n"));
    // Replacing starts the file anew.
    QVERIFY(writer.open(path, LineFileWriter::Mode::Replace));
    QVERIFY(writer.addLine(QStringLiteral("only")));
    QVERIFY(writer.close());
    // An open QFile cannot be opened again; closing it first also makes the next read start at the
    // beginning.
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("only\r\n"));
}

void tst_LineFile::readsEveryLineEnding()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("in.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Mixes the three line ends. The pair of CR LF gives one empty line, and the text after the
    // last line end counts as a line too.
    f.write("dos\r\nunix\nmac\rblank next\r\n\r\nlast without end");
    f.close();
    LineFileReader reader;
    QVERIFY(reader.open(path));
    QStringList lines;
    QString line;
    while (reader.readLine(&line))
        lines << line;
    QCOMPARE(lines, (QStringList{"dos", "unix", "mac", "blank next", "", "last without end"}));
}

void tst_LineFile::signatureOnlyAtTheDocumentStart()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("signed.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The literal is split after \xBF because the f of "first" would be taken as another hex
    // digit.
    f.write("\xEF\xBB\xBF"
            "first\r\n\xEF\xBB\xBF"
            "second\n\xEF\xBB\xBF\xEF\xBB\xBF"
            "third");
    f.close();
    LineFileReader reader;
    QVERIFY(reader.open(path));
    QStringList lines;
    QString line;
    while (reader.readLine(&line))
        lines << line;
    // Only the signature at the very start vanishes. Later ones stay as U+FEFF: one before
    // "second", two before "third".
    const QChar bom(0xFEFF);
    QCOMPARE(lines, (QStringList{QStringLiteral("first"), bom + QStringLiteral("second"),
                                 QString(2, bom) + QStringLiteral("third")}));
}

void tst_LineFile::longLinesArriveInRecordsOf512()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("long.htm"));
    // 1027 characters, so the line comes as records of 512, 512 and 3.
    const QByteArray longLine = QByteArray(512, 'a') + QByteArray(512, 'b') + "ccc";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(longLine + "\nshort\n");
    f.close();
    LineFileReader reader;
    QVERIFY(reader.open(path));
    QString line;
    QVERIFY(reader.readLine(&line));
    QCOMPARE(line, QString(512, QLatin1Char('a')));
    // True means that the record just read is not yet the end of its line.
    QVERIFY(reader.continues());
    QVERIFY(reader.readLine(&line));
    QCOMPARE(line, QString(512, QLatin1Char('b')));
    QVERIFY(reader.continues());
    QVERIFY(reader.readLine(&line));
    QCOMPARE(line, QStringLiteral("ccc"));
    // The third record ends the line, so the next read starts a new one.
    QVERIFY(!reader.continues());
    QVERIFY(reader.readLine(&line));
    QCOMPARE(line, QStringLiteral("short"));
    // The line feed that ends the file does not open another, empty line.
    QVERIFY(!reader.readLine(&line));
}

void tst_LineFile::linesAcrossBlocks_data()
{
    // Each line whole (its records joined), with the byte offset the reader reports once it is read.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qint64>>("positions");
    constexpr qsizetype block = LineFileReader::kBlockBytes;
    // One byte short of a block: the byte after it is the last of the first block, and the one
    // after that starts the second.
    const QByteArray fill(block - 1, 'x');
    const QString filled(block - 1, QLatin1Char('x'));
    // The CR closes one block and its LF opens the next. They must count as one line end, at block
    // + 1, and not leave an empty line between.
    QTest::newRow("CR LF split between blocks")
        << fill + "\r\nnext" << QStringList{filled, "next"} << QList<qint64>{block + 1, block + 5};
    // The next block starts with y, not LF, so the line ends at block and the y must not be
    // swallowed.
    QTest::newRow("CR at a block's end, then a line")
        << fill + "\ry\n"
        << QStringList{filled, "y"} << QList<qint64>{block, block + 2};
    // There is no byte after the CR to look at, and no empty line may follow.
    QTest::newRow("CR the file's last byte, at a block's end")
        << fill + "\r" << QStringList{filled} << QList<qint64>{block};
    QTest::newRow("LF at a block's end")
        << fill + "\nz" << QStringList{filled, "z"} << QList<qint64>{block, block + 1};
    // "a" and its LF end at 2; 2 * block + 10 more bytes and CR LF give 2 * block + 14; "end" adds
    // 3.
    QTest::newRow("line longer than two blocks")
        << "a\n" + QByteArray(2 * block + 10, 'z') + "\r\nend"
        << QStringList{"a", QString(2 * block + 10, QLatin1Char('z')), "end"}
        << QList<qint64>{2, 2 * block + 14, 2 * block + 17};
    QTest::newRow("last line without an end, across blocks")
        << "a\r" + QByteArray(block + 5, 'q') << QStringList{"a", QString(block + 5, QLatin1Char('q'))}
        << QList<qint64>{2, block + 7};
    // The length 7 is given because the bytes would otherwise stop at the first NUL.
    QTest::newRow("NUL bytes are text")
        << QByteArray("a\0b\nc\0\n", 7)
        << QStringList{QString::fromLatin1("a\0b", 3), QString::fromLatin1("c\0", 2)} << QList<qint64>{4, 7};
    // C3 ends the first block and A9 starts the second, yet they must become one character, so the
    // bytes are joined before they are decoded.
    QTest::newRow("UTF-8 character split between blocks")
        << fill + "\xC3\xA9\n"
        << QStringList{filled + QChar(0xE9)} << QList<qint64>{block + 2};
    // The two bytes are not valid UTF-8, so each becomes a character of its own.
    QTest::newRow("Windows-1252 line across blocks")
        << fill + "\xE9\xE9\n"
        << QStringList{filled + QChar(0xE9) + QChar(0xE9)} << QList<qint64>{block + 2};
    // Positions count bytes of the file, signature included: 3 + 5 + 2 = 10, then 2 more for the
    // empty line.
    QTest::newRow("signature counted, then UTF-8")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n\r\n")
        << QStringList{QString::fromUtf8("\xC3\xA9t\xC3\xA9"), ""} << QList<qint64>{10, 12};
    // A signature is no line: nothing is read, but its three bytes still count in the final
    // position.
    QTest::newRow("signature alone") << QByteArray("\xEF\xBB\xBF") << QStringList{} << QList<qint64>{};
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QList<qint64>{};
}

void tst_LineFile::linesAcrossBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QList<qint64>, positions);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("blocks.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    LineFileReader reader;
    QVERIFY(reader.open(path));
    QCOMPARE(reader.size(), bytes.size());
    QStringList read;
    QList<qint64> at;
    QString record;
    QString whole;
    while (reader.readLine(&record)) {
        QVERIFY(record.size() <= kLineWidth);
        whole += record;
        // Position and text are compared for whole lines only, so a record in the middle of a line
        // just adds to whole.
        if (reader.continues())
            continue;
        read << whole;
        at << reader.position();
        whole.clear();
    }
    QCOMPARE(read, lines);
    QCOMPARE(at, positions);
    // After the last read each byte must be used up, even in the rows that give no line.
    QCOMPARE(reader.position(), bytes.size());
}

void tst_LineFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("Z\xC3\xBCrich \xE2\x82\xAC")
                           << QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC");
    // FC is not valid UTF-8 here, so the whole text is read as Windows-1252, where 80 is the euro
    // sign and 93 and 94 are curly quotes.
    QTest::newRow("windows-1252") << QByteArray("Z\xFCrich \x80 \x93quoted\x94")
                                  << QString::fromUtf8(
                                         "Z\xC3\xBCrich \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");
    // The function keeps the character; leaving out a signature is up to the reader, which knows
    // where the file starts.
    QTest::newRow("U+FEFF is a character")
        << QByteArray("\xEF\xBB\xBFtitle") << QChar(0xFEFF) + QStringLiteral("title");
    // C3 lacks its second byte, so the text is not valid UTF-8 and the byte is read as the
    // Windows-1252 letter U+00C3.
    QTest::newRow("truncated utf-8 sequence") << QByteArray("caf\xC3") << QString::fromUtf8("caf\xC3\x83");
}

void tst_LineFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeDocumentText(bytes), text);
}

void tst_LineFile::missingFileCannotBeOpened()
{
    test::TestFolder folder;
    LineFileReader reader;
    QVERIFY(!reader.open(folder.file(QStringLiteral("absent.htm"))));
    QVERIFY(!reader.errorString().isEmpty());
    LineFileWriter writer;
    // The writer must not create missing folders on the way to its file.
    QVERIFY(
        !writer.open(folder.file(QStringLiteral("no/such/folder/out.htm")), LineFileWriter::Mode::Replace));
}

QTEST_GUILESS_MAIN(tst_LineFile)
#include "tst_LineFile.moc"
