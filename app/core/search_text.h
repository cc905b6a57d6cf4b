#pragma once

#include <QString>
#include <QStringView>

// Text as the client's searches compare it (the history's, the catalogue's): compatibility-
// decomposed (NFKD), without its combining marks and control characters, runs of spaces made one,
// case-folded. "Électricité" and "ELECTRICITE" both give "electricite".
QString searchFolded(QStringView text);
