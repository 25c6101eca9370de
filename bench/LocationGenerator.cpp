/*
 * Builds random bookmark records for a benchmark from fixed tables of words, topics, schemes and
 * domains. locations() drives the work: for each record it composes an address, a description, a
 * category, a rating, a keyword and sometimes a note, and shuffles the result at the end. Every
 * random choice draws on the one engine m_random, so the choices depend on how many draws came
 * before. Adding, dropping or moving a draw therefore changes the data that follows, and a second
 * call on the same generator continues the sequence instead of repeating it.
 */
#include "LocationGenerator.h"

#include "engine/locations/ProposedKeyword.h"

#include <algorithm>
#include <array>

namespace zendrel::bench {

namespace {

// The accented entries make UTF-8 decoding necessary in word(). "São Paulo" is the only entry with
// a space, which location() has to remove from hosts and turn into a hyphen in paths.
const std::array kWords = {
    "open",     "source",   "guide",    "reference",  "daily",    "news",      "music",     "archive",
    "linux",    "garden",   "recipes",  "travel",     "maps",     "weather",   "football",  "chess",
    "physics",  "history",  "museum",   "library",    "forum",    "blog",      "photo",     "gallery",
    "review",   "manual",   "tutorial", "Qt",         "SQLite",   "C++",       "Python",    "Rust",
    "kernel",   "desktop",  "mobile",   "cloud",      "security", "privacy",   "finance",   "market",
    "stocks",   "bank",     "school",   "university", "course",   "lecture",   "podcast",   "radio",
    "video",    "film",     "theatre",  "opera",      "jazz",     "rock",      "classical", "poetry",
    "novel",    "comics",   "art",      "design",     "fonts",    "icons",     "colour",    "paint",
    "wood",     "metal",    "bicycle",  "car",        "train",    "flight",    "hotel",     "camping",
    "hiking",   "mountain", "river",    "lake",       "sea",      "island",    "city",      "village",
    "Zürich",   "Café",     "Müller",   "Ærø",        "Straße",   "São Paulo", "Kraków",    "Île",
    "Øresund",  "naïve",    "The",      "and",        "of",       "for",       "with",      "a",
    "an",       "to",       "in",       "on",         "Official", "Home",      "Page",      "Site",
    "Portal",   "Index",    "FAQ",      "Wiki",       "NASA",     "BBC",       "IETF",      "W3C",
    "RFC",      "HTML",     "CSS",      "XML",        "JSON",     "compiler",  "debugger",  "editor",
    "database", "network",  "router",   "printer",    "scanner",  "camera",    "Berlin",    "Paris",
    "London",   "Tokyo",    "Lisbon",   "Oslo",       "Rome",     "Vienna",    "Prague",    "birds",
    "insects",  "flowers",  "trees",    "stars",      "planets",  "rockets",   "robots",    "games",
};

const std::array kTopics = {
    "Reference", "Software",  "Music",    "News",     "Travel", "Science",  "Sports",     "Cooking",
    "Finance",   "Education", "Health",   "Art",      "Books",  "Film",     "Games",      "Hardware",
    "Linux",     "Windows",   "Web",      "Photos",   "Family", "Shopping", "Jobs",       "Politics",
    "Weather",   "Maps",      "Language", "History",  "Nature", "Cars",     "Bicycles",   "Gardening",
    "Humour",    "Religion",  "Law",      "Medicine", "Pets",   "Radio",    "Television", "Work",
};
// Each qualifier is joined to each topic, so 5 qualifiers and 40 topics give 200 category names.
const std::array kQualifiers = {"", " Tools", " Forums", " Archives", " Blogs"};

// A weight is a share of the sum of all weights, which location() adds up itself, so an entry can
// be added without rebalancing the others.
struct Scheme
{
    const char* prefix;
    int weight;
};
// Weighted by how often each kind turns up in a bookmark collection; the last has no scheme at all.
const std::array kSchemes = {
    Scheme{"https://", 60}, Scheme{"http://", 25}, Scheme{"ftp://", 4},    Scheme{"mailto:", 3},
    Scheme{"file://", 3},   Scheme{"news://", 2},  Scheme{"gopher://", 1}, Scheme{"", 2},
};
const std::array kDomains = {".com", ".org", ".net", ".de", ".co.uk", ".fr", ".io", ".edu", ".ch", ".nl"};

QString capitalised(const QString& text)
{
    // Raises only the first character and leaves the rest alone, so "SQLite" or "NASA" inside a
    // sentence keeps its own letter case.
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

LocationGenerator::LocationGenerator(unsigned seed) : m_random(seed) {}

int LocationGenerator::pick(int below)
{
    // The distribution includes both of its ends, hence the minus one: pick(5) gives 0 to 4. The
    // argument must be at least 1, or the range would be empty.
    return std::uniform_int_distribution<int>(0, below - 1)(m_random);
}

QString LocationGenerator::word()
{
    return QString::fromUtf8(kWords[std::size_t(pick(int(kWords.size())))]);
}

QString LocationGenerator::sentence(int minWords, int maxWords)
{
    // Both limits can occur: sentence(2, 8) takes 2 + pick(7), which is 2 to 8 words.
    const int n = minWords + pick(maxWords - minWords + 1);
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << word();
    return capitalised(words.join(QLatin1Char(' ')));
}

QStringList LocationGenerator::categoryNames()
{
    QStringList names;
    // The qualifier is the outer loop, so all topics with one qualifier come before any with the
    // next. The order matters, because locations() gives earlier names larger shares.
    for (const char* qualifier : kQualifiers)
        for (const char* topic : kTopics)
            names << QString::fromLatin1(topic) + QString::fromLatin1(qualifier);
    return names;
}

QString LocationGenerator::bigCategory()
{
    return QString::fromLatin1(kTopics[0]);
}

QString LocationGenerator::renamedBigCategory()
{
    // No topic begins with "Looked", so no topic and qualifier joined together can equal this
    // name; a new topic has to keep that true.
    return QStringLiteral("Looked Up Often");
}

// Unique without regard to letter case: the serial number is part of every address.
QString LocationGenerator::location(int serial)
{
    // The weights add up to 100 at present, so the roll is 0 to 99. Each scheme that is passed
    // over takes its weight off the roll: a roll of 87 becomes 27 after https, then 2 after http,
    // and 2 is below the 4 of ftp, which is chosen.
    int total = 0;
    for (const Scheme& s : kSchemes)
        total += s.weight;
    int roll = pick(total);
    // The starting value only keeps the pointer valid; the roll is below the total, so the loop
    // always finds a scheme.
    const Scheme* scheme = &kSchemes.front();
    for (const Scheme& s : kSchemes) {
        if (roll < s.weight) {
            scheme = &s;
            break;
        }
        roll -= s.weight;
    }
    // Two words run together and a domain: "São Paulo" and "Rust" with ".de" give
    // "sãopaulorust.de". The host is drawn before the scheme is looked at, so a file address uses
    // up these draws too, although it has no host.
    const QString host = word().toLower().remove(QLatin1Char(' ')) +
                         word().toLower().remove(QLatin1Char(' ')) +
                         QString::fromLatin1(kDomains[std::size_t(pick(int(kDomains.size())))]);
    // Base 36 keeps the serial short and uses digits and lower-case letters only: 35 is "z", 36 is
    // "10" and 1000 is "rs". Every form below sets it off with a dot, hyphen or slash, so it
    // cannot merge with the word before it.
    const QString id = QString::number(serial, 36);
    const QString prefix = QString::fromLatin1(scheme->prefix);
    if (prefix == QLatin1String("mailto:"))
        return prefix + word().toLower().remove(QLatin1Char(' ')) + QLatin1Char('.') + id + QLatin1Char('@') +
               host;
    // The word keeps its capitals and its space here, so file addresses can hold a name such as
    // "São Paulo-rs.html".
    if (prefix == QLatin1String("file://"))
        return prefix + QStringLiteral("/home/user/Documents/") + word() + QLatin1Char('-') + id +
               QStringLiteral(".html");
    if (prefix.isEmpty())
        return QStringLiteral("www.") + host + QLatin1Char('/') + id;
    QString path;
    // Between none and three word segments stand before the serial, which is always the last
    // segment of the path.
    const int segments = pick(4);
    for (int i = 0; i < segments; ++i)
        path += QLatin1Char('/') + word().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    path += QLatin1Char('/') + id;
    // One address in five gets a page number from 0 to 99 behind the serial.
    if (pick(5) == 0)
        path += QStringLiteral("?page=") + QString::number(pick(100));
    return prefix + (pick(2) ? QStringLiteral("www.") : QString()) + host + path;
}

std::vector<LocationRecord> LocationGenerator::locations(int count, const QString& big, int bigCount)
{
    // The big category is taken out of the random choice, so it holds exactly bigCount records as
    // long as bigCount does not exceed count.
    QStringList others = categoryNames();
    others.removeAll(big);
    // Uneven sizes, as real catalogues have: category i is chosen with weight 1 / (i + 1).
    std::vector<double> weights;
    for (qsizetype i = 0; i < others.size(); ++i)
        weights.push_back(1.0 / double(i + 1));
    // The distribution scales the weights to a sum of one itself. With about 200 names they add up
    // to nearly 5.9, so the first name gets about 17 percent of the draws and the last less than a
    // tenth of one percent.
    std::discrete_distribution<int> category(weights.begin(), weights.end());

    std::vector<LocationRecord> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        LocationRecord r;
        r.location = location(i);
        // One in fifty has no description, so the blank-excluded description order leaves it out.
        r.description = pick(50) == 0 ? QString() : sentence(2, 8);
        r.category = i < bigCount ? big : others[category(m_random)];
        // About a third of the records are unrated (0); the others get 1 to 10 with equal chance.
        r.rating = pick(3) == 0 ? 0 : 1 + pick(10);
        // Derived from the address, so it has to follow the assignment of r.location.
        r.keyword = proposedKeyword(r.location);
        if (pick(5) < 2)
            r.siteInfo = sentence(5, 40) + QLatin1Char('.');
        out.push_back(r);
    }
    // Up to here the records stand in serial order with the big category in front: with a bigCount
    // of 100, serials 0 to 99. Shuffling keeps insertion order from matching either.
    std::shuffle(out.begin(), out.end(), m_random);
    return out;
}

} // namespace zendrel::bench
