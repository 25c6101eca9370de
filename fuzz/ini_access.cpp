// INI access: any file text reads without a crash; written back unchanged it keeps every byte
// (NUL bytes aside); every key it lists reads back; a value set (the input's own last bytes too, with
// any blanks and quotes at their ends) reads back whole, and setting it leaves every other key's value
// as it was.

#include "platform/IniDocument.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

using namespace zendrel;

// An invariant that does not hold stops the run with the input that broke it.
#define check(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace {

QStringList sectionsOf(const QByteArray& bytes)
{
    QStringList out{QString()};
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && t.indexOf(']') > 0)
            out << QString::fromUtf8(t.mid(1, t.indexOf(']') - 1)).trimmed();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniDocument doc = IniDocument::fromBytes(bytes);
    QByteArray withoutNul = bytes;
    withoutNul.replace('\0', QByteArray());
    check(doc.toBytes() == withoutNul);
    check(IniDocument::fromBytes(doc.toBytes()).toBytes() == withoutNul);

    struct Seen
    {
        QString section, key;
        QByteArray value;
    };
    QList<Seen> seen;
    for (const QString& section : sectionsOf(withoutNul)) {
        for (const QString& key : doc.keys(section)) {
            const std::optional<QByteArray> v = doc.value(section, key);
            check(v.has_value());
            seen << Seen{section, key, *v};
        }
    }

    const QString section = QStringLiteral("Export");
    const QString key = QStringLiteral("Name");
    // A plain value, and the input's last bytes as a value (blanks and quotes at its ends included).
    QByteArray tail = withoutNul.right(24);
    tail.replace('\n', QByteArray()).replace('\r', QByteArray());
    for (const QByteArray& value : {QByteArrayLiteral("new value"), tail}) {
        check(doc.setValue(section, key, value));
        const IniDocument reread = IniDocument::fromBytes(doc.toBytes());
        check(reread.value(section, key) == value);
        for (const Seen& s : seen) {
            if (s.section.compare(section, Qt::CaseInsensitive) == 0 &&
                s.key.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            check(reread.value(s.section, s.key) == s.value);
        }
        // A second write of the same value changes nothing.
        IniDocument twice = reread;
        check(twice.setValue(section, key, value));
        check(twice.toBytes() == reread.toBytes());
    }
    return 0;
}
