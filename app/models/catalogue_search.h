#pragma once

#include "models/category.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Where a biller the catalogue search found stands: its category's place in the catalogue and
// its own among that category's billers.
struct CatalogueMatch {
    int category = -1;
    int biller = -1;

    bool operator==(const CatalogueMatch &) const = default;
};

// Finds billers by name in every category of a catalogue at once, in the client, from the
// catalogue answer (no search request is sent). Case, accents and runs of spaces do not matter
// (searchFolded), and the words are looked for as they stand, anywhere in the name. Each name is
// folded once, when the search is made, so a keystroke is one pass over the catalogue.
class CatalogueSearch {
public:
    CatalogueSearch() = default;
    explicit CatalogueSearch(const QList<Category> &catalogue);

    // The billers whose name holds `words`, in the catalogue's order; none for words that fold to
    // nothing.
    QList<CatalogueMatch> find(QStringView words) const;

private:
    // The folded names end to end, each closed by a control character (which folding takes out of
    // every text, so no match runs from one name into the next).
    QString m_keys;
    std::vector<qsizetype> m_keyStart;
    std::vector<CatalogueMatch> m_places;
};
