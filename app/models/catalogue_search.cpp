/*
 * Searches the biller names of a whole catalogue in one joined string. The constructor fills three
 * members in step: the text, the start of each name and its place, where one index serves both
 * vectors.
 */
#include "models/catalogue_search.h"

#include "core/search_text.h"

#include <QStringMatcher>

#include <algorithm>

namespace {
constexpr char16_t kNameEnd = u'\x1f';
}

CatalogueSearch::CatalogueSearch(const QList<Category> &catalogue)
{
    for (int category = 0; category < catalogue.size(); ++category) {
        const QList<Billers> &billers = catalogue.at(category).category_billers;
        for (int biller = 0; biller < billers.size(); ++biller) {
            m_keyStart.push_back(m_keys.size());
            m_keys += searchFolded(billers.at(biller).biller_name);
            m_keys += QChar(kNameEnd);
            m_places.push_back({category, biller});
        }
    }
}

QList<CatalogueMatch> CatalogueSearch::find(QStringView words) const
{
    const QString needle = searchFolded(words);
    QList<CatalogueMatch> found;
    if (needle.isEmpty())
        return found;
    // One scan of all the names: each hit is the name it starts in, and the scan goes on after it.
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    qsizetype at = matcher.indexIn(m_keys);
    std::size_t name = 0;
    while (at >= 0) {
        // Finds the last start not after the hit. Names of 3 and 5 characters start at 0 and 4, so
        // a hit at 5 belongs to name 1.
        name = std::size_t(std::upper_bound(m_keyStart.begin() + qsizetype(name), m_keyStart.end(), at)
                           - m_keyStart.begin())
               - 1;
        found.append(m_places[name]);
        // Skipping the rest of the name lists a biller once even if the words occur in it twice.
        const qsizetype next = name + 1 < m_keyStart.size() ? m_keyStart[name + 1] : m_keys.size();
        at = matcher.indexIn(m_keys, next);
    }
    return found;
}
