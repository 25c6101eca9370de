/*
 * Builds compressed documents in memory and checks that decoding gives back the exact data, or a
 * fault and no data at all. The helpers put a 12-byte header, the magic and the stated size,
 * before an LZ4 block made either by liblz4 or by hand. The failing rows mostly take one good
 * document and spoil a single part of it, which is why they cut at bytes 8 and 12.
 */
#include "engine/import/MozLz4.h"

#include <QtTest>

#include <lz4.h>

using namespace zendrel;

// Firefox's compressed form: what decodes, and every way a file can fail to.
class tst_MozLz4 : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refusesWhatCannotBeDecodedWhole_data();
    void refusesWhatCannotBeDecodedWhole();
};

namespace {

QByteArray header(quint32 size)
{
    // The length is given because the magic ends in a zero byte, which a plain C string would
    // lose. The size follows with its lowest byte first: 300 becomes 2C 01 00 00.
    QByteArray out("mozLz40\0", 8);
    for (int shift = 0; shift < 32; shift += 8)
        out += char((size >> shift) & 0xFF);
    return out;
}

QByteArray compressed(const QByteArray& data)
{
    // The buffer starts at liblz4's upper bound for this input and is then cut to the count of
    // bytes really written.
    QByteArray block(LZ4_compressBound(int(data.size())), '\0');
    block.resize(LZ4_compress_default(data.constData(), block.data(), int(data.size()), int(block.size())));
    return header(quint32(data.size())) + block;
}

// A block of literals alone, made by hand: the token's high half counts them (15 and a further byte
// when there are more), no match follows.
QByteArray literalsOnly(const QByteArray& data)
{
    QByteArray block;
    if (data.size() < 15) {
        // Seven bytes of data give the token 0x70, and no data gives 0x00, which is still a block
        // of one byte.
        block += char(data.size() << 4);
    } else {
        block += char(0xF0);
        qsizetype rest = data.size() - 15;
        // For 300 bytes, 285 remain after the token's 15, written as 0xFF and 30. A byte below 255
        // ends the count, so it is written even when it is 0.
        for (; rest >= 255; rest -= 255)
            block += char(0xFF);
        block += char(rest);
    }
    return header(quint32(data.size())) + block + data;
}

const QByteArray kRepetitive = QByteArray(R"({"children":[)") +
                               QByteArray(R"({"title":"x","uri":"https://a.example/"},)").repeated(2000) +
                               QByteArray("{}]}");

} // namespace

void tst_MozLz4::decodes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("compressed by liblz4") << compressed(kRepetitive) << kRepetitive;
    QTest::newRow("literals only, short") << literalsOnly("{\"a\":1}") << QByteArray("{\"a\":1}");
    QTest::newRow("literals only, long") << literalsOnly(QByteArray(300, 'z')) << QByteArray(300, 'z');
    // Empty data without a fault is a valid result, so only the fault tells success from failure.
    QTest::newRow("nothing in it") << literalsOnly(QByteArray()) << QByteArray();
}

void tst_MozLz4::decodes()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, data);
    QVERIFY(MozLz4::hasMagic(document));
    const MozLz4::Decoding decoding = MozLz4::decode(document);
    QCOMPARE(decoding.fault, MozLz4::Fault::None);
    QCOMPARE(decoding.data, data);
}

void tst_MozLz4::refusesWhatCannotBeDecodedWhole_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<MozLz4::Fault>("fault");
    const QByteArray good = compressed(kRepetitive);
    QTest::newRow("no magic") << QByteArray("mozLz39\0", 8) + good.mid(8) << MozLz4::Fault::Damaged;
    QTest::newRow("magic alone") << good.left(8) << MozLz4::Fault::Damaged;
    QTest::newRow("cut short") << good.left(good.size() - 5) << MozLz4::Fault::Damaged;
    QTest::newRow("stated size too small")
        << header(quint32(kRepetitive.size() - 1)) + good.mid(12) << MozLz4::Fault::Damaged;
    QTest::newRow("stated size too large")
        << header(quint32(kRepetitive.size() + 1)) + good.mid(12) << MozLz4::Fault::Damaged;
    // The block is four bytes, a token and "abc", and cannot grow to the 100000 bytes stated.
    QTest::newRow("more than the block could give")
        << header(100000) + literalsOnly("abc").mid(12) << MozLz4::Fault::Damaged;
    // The block itself is good here: the stated size alone decides, and gives another fault than
    // damage does.
    QTest::newRow("above the limit") << header(quint32(MozLz4::kMaxDecodedSize + 1)) + good.mid(12)
                                     << MozLz4::Fault::TooLarge;
    QTest::newRow("the largest stated size") << header(0xFFFFFFFFu) + good.mid(12) << MozLz4::Fault::TooLarge;
    QByteArray garbled = good;
    // Starting at 12 leaves the header whole, so the fault has to come from the block.
    for (qsizetype i = 12; i < garbled.size(); i += 7)
        garbled[i] = char(0xFF);
    QTest::newRow("garbled block") << garbled << MozLz4::Fault::Damaged;
}

void tst_MozLz4::refusesWhatCannotBeDecodedWhole()
{
    QFETCH(QByteArray, document);
    QFETCH(MozLz4::Fault, fault);
    const MozLz4::Decoding decoding = MozLz4::decode(document);
    QCOMPARE(decoding.fault, fault);
    QVERIFY(decoding.data.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MozLz4)
#include "tst_MozLz4.moc"
