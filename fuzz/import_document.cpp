// Feeds arbitrary bytes to the whole import as a document: written to a file, read through the line
// file in batches, stored in a catalogue of its own. The first byte chooses the kind of document, or
// that it is told from the content. The run must end, and its summary must add up.
#include "engine/import/ImportRun.h"
#include "platform/MessageService.h"
#include "store/Store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace zendrel;

class SilentMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override
    {
        Q_UNUSED(caption);
        Q_UNUSED(text);
        return level == MessageLevel::Question ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

struct Catalogue
{
    QTemporaryDir folder;
    SilentMessages messages;
    Store store{folder.path(), messages};
    QString document = QDir(folder.path()).filePath(QStringLiteral("document.htm"));
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Catalogue& c = catalogue();
    {
        QFile file(c.document);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    }
    static const ImportType kTypes[] = {ImportType::Html,     ImportType::CommaDelimited, ImportType::Text,
                                        ImportType::Detected, ImportType::Json,           ImportType::Xbel};
    ImportOptions options;
    options.fileName = c.document;
    options.type = kTypes[data[0] % std::size(kTypes)];
    options.categoryMethod = CategoryMethod::BestGuess;
    ImportRun run(c.store, options);
    // A document of a kind that is known but not readable is refused with a message.
    const ImportResult result = run.run();
    if (result != ImportResult::Completed && result != ImportResult::NotStarted)
        std::abort();
    const ImportSummary& s = run.summary();
    if (s.added < 0 || s.alreadyStored < 0 || s.refused != 0 || s.lines > qint64(size))
        std::abort();
    return 0;
}
