/*
 * Builds the note from three separate counts, each adding one sentence when it is above zero, with
 * its own wording for exactly one. show() uses the resulting text both as the label's content and
 * as the test for whether to display it, so the two cannot disagree.
 */
#include "history/left_out_note.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QObject>
#include <QStringList>

namespace LeftOutNote {

QString words(const LeftOut &leftOut)
{
    QStringList notes;
    if (leftOut.unreadableAmounts == 1)
        notes << QObject::tr("1 amount could not be read and is not in the total.");
    else if (leftOut.unreadableAmounts > 1)
        notes << QObject::tr("%1 amounts could not be read and are not in the total.").arg(leftOut.unreadableAmounts);
    if (leftOut.amountsPastLimit == 1)
        notes << QObject::tr("1 amount would carry the total past what can be shown and is not in it.");
    else if (leftOut.amountsPastLimit > 1)
        notes << QObject::tr("%1 amounts would carry the total past what can be shown and are not in it.")
                     .arg(leftOut.amountsPastLimit);
    if (leftOut.unreadableDates == 1)
        notes << QObject::tr("1 date could not be read and its payment is left out.");
    else if (leftOut.unreadableDates > 1)
        notes
            << QObject::tr("%1 dates could not be read and their payments are left out.").arg(leftOut.unreadableDates);
    // With 1 unreadable amount, none past the limit and 2 unreadable dates, the list holds two
    // sentences, joined by a space; with all counts at zero the result is empty.
    return notes.join(QLatin1Char(' '));
}

QLabel *make(const QString &objectName)
{
    QLabel *note = styledLabel({}, TextSize::footnote, QFont::Normal, Colour::danger);
    note->setObjectName(objectName);
    note->setWordWrap(true);
    note->setVisible(false);
    return note;
}

void show(QLabel *note, const LeftOut &leftOut)
{
    const QString text = words(leftOut);
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

} // namespace LeftOutNote
