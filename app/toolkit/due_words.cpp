/*
 * Turns a due status into a colour and a small label, so that the words and their colour come from
 * the same tone.
 */
#include "toolkit/due_words.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QLabel>

const QColor &dueColour(DueStatus::Tone tone)
{
    // Later leaves the switch and takes the final return, which also gives every path a colour.
    switch (tone) {
    case DueStatus::Tone::Overdue:
        return Theme::dueOverdue;
    case DueStatus::Tone::Near:
        return Theme::dueNear;
    case DueStatus::Tone::Later:
        break;
    }
    return Theme::dueLater;
}

QLabel *dueWordsLabel(const DueStatus &status)
{
    // Overdue and near dates are also set bolder, so they stand out by more than colour.
    const QFont::Weight weight = status.tone == DueStatus::Tone::Later ? QFont::Normal : QFont::DemiBold;
    QLabel *label = styledLabel(status.words, TextSize::tiny, weight, dueColour(status.tone));
    label->setObjectName(QStringLiteral("dueStatus"));
    // Also under a list's style sheet, which would otherwise override the palette's colour.
    setThemedStyleSheet(label, QStringLiteral("color: %1;").arg(colourInSheet(dueColour(status.tone))));
    return label;
}
