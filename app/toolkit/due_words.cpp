/*
 * Turns a due status's tone into a theme colour and builds the small label that shows its words in
 * that colour, semi-bold for overdue and near tones, normal weight for later ones.
 */
#include "toolkit/due_words.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>

Colour dueColour(DueStatus::Tone tone)
{
    switch (tone) {
    case DueStatus::Tone::Overdue:
        return Colour::danger;
    case DueStatus::Tone::Near:
        return Colour::warning;
    case DueStatus::Tone::Later:
        break;
    }
    return Colour::secondaryText;
}

QLabel *dueWordsLabel(const DueStatus &status)
{
    const QFont::Weight weight = status.tone == DueStatus::Tone::Later ? QFont::Normal : QFont::DemiBold;
    QLabel *label = styledLabel(status.words, TextSize::tiny, weight, dueColour(status.tone));
    label->setObjectName(QStringLiteral("dueStatus"));
    return label;
}
