#include "core/search_text.h"

#include <algorithm>

namespace {

bool leftOutOfSearch(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || (category == QChar::Other_Control && !QChar::isSpace(c));
}

} // namespace

QString searchFolded(QStringView text)
{
    // Visible ASCII alone (nearly every payment id) has no blank to simplify and nothing to leave
    // out: it folds to its lower case, without the general way's intermediate copies.
    const bool visibleAscii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7f; });
    if (visibleAscii) {
        QString lower(text.size(), Qt::Uninitialized);
        std::transform(text.begin(), text.end(), lower.begin(), [](QChar c) { return c.toCaseFolded(); });
        return lower;
    }
    // Decomposing leaves plain ASCII (most payment ids and many names) as it is.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QString decomposed = ascii ? text.toString() : text.toString().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
        if (!leftOutOfSearch(c)) {
            kept.append(decomposed.at(i));
            if (pair)
                kept.append(decomposed.at(i + 1));
        }
        if (pair)
            ++i;
    }
    // Runs of spaces, tabs and line breaks count as one space, so the search finds a name however
    // the service spaced it.
    return kept.simplified().toCaseFolded();
}
