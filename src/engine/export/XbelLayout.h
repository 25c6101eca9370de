#pragma once

#include "engine/export/ExportLayout.h"
#include "engine/export/ExportSinks.h"

namespace zendrel {

// "XBEL": the XML bookmarks that KDE's programs and floccus read. One <folder> per category (its
// <title> the category), each location a <bookmark href> with its description as <title> and its
// site information as <desc>; its tags as the desktop bookmarks' groups (<bookmark:groups>, in the
// freedesktop.org metadata) and the keyword the user gave it (see givenKeyword) as the <keyword> item
// of KDE's metadata, where the program reads them back. Ratings and the categories' HTML fragments
// are not written. A location with a blank category stands outside any folder.
//
// Every text is escaped for XML; a line break or tab is written as a character reference, so that it
// comes back as it was and each element keeps to its line. Characters that XML 1.0 cannot carry at
// all (the other control characters, unpaired surrogates, U+FFFE and U+FFFF) become U+FFFD in a
// text, and are percent-encoded in an address, which means the same address to a browser.
class XbelLayout : public ExportLayout
{
public:
    explicit XbelLayout(LineSink& document);

    bool groupsIntoBlocks() const override { return true; }
    void head(const DocumentHead& head) override;
    void openBlock(const BlockOpening& block) override;
    void location(const LocationRecord& record) override;
    void closeBlock(const QString& afterCategory, BlockEnd end) override;
    void tail(const QStringList& afterAll) override;

    // The text as XML's character data or attribute value.
    static QString escapedText(const QString& text);
    // The address as an attribute value, with what XML cannot carry percent-encoded.
    static QString escapedAddress(const QString& address);

private:
    LineSink& m_document;
    bool m_inFolder = false;
};

} // namespace zendrel
