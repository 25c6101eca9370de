#pragma once

#include "store/Records.h"

#include <QStringList>

#include <random>
#include <vector>

namespace zendrel::bench {

// Builds a catalogue that looks like a real one: addresses of several schemes (so the derived keywords
// vary), descriptions made of words with mixed letter case and some accents, a few blank descriptions,
// about two hundred categories of uneven size, ratings 0 to 10 and notes on some sites. The same seed
// gives the same catalogue.
class LocationGenerator
{
public:
    explicit LocationGenerator(unsigned seed = 20240601);

    // `count` locations in shuffled order; `bigCategory` holds `bigCount` of them, the rest are spread
    // unevenly over the other categories.
    std::vector<LocationRecord> locations(int count, const QString& bigCategory, int bigCount);
    // The category names, `bigCategory` first.
    static QStringList categoryNames();
    static QString bigCategory();
    // A name that sorts elsewhere and collides with no generated category.
    static QString renamedBigCategory();

private:
    QString word();
    QString sentence(int minWords, int maxWords);
    QString location(int serial);
    int pick(int below);

    std::mt19937 m_random;
};

} // namespace zendrel::bench
