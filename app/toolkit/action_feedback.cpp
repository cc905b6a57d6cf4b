/*
 * Switches a button between idle and busy, and builds the dialog for a failed action. The button
 * itself carries its idle text in a dynamic property, so these functions keep no state of their
 * own.
 */
#include "toolkit/action_feedback.h"

#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

namespace ActionFeedback {

void setBusy(QAbstractButton *button, bool busy, const QString &busyText)
{
    static const char *idleText = "orvoIdleText";
    // The saved text marks the button as busy: a second busy call does not overwrite "Log in" with
    // "Logging in...", and an idle call without a busy one leaves the text alone.
    if (busy && !button->property(idleText).isValid()) {
        button->setProperty(idleText, button->text());
        button->setText(busyText);
    } else if (!busy && button->property(idleText).isValid()) {
        button->setText(button->property(idleText).toString());
        // An invalid QVariant removes the property, ready for the next round.
        button->setProperty(idleText, QVariant());
    }
    // The idle call enables the button even if something else had disabled it.
    button->setEnabled(!busy);
}

ModalLayer *showFailure(QWidget *from, const QString &what, const QString &reason)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("actionFailure"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *icon = new IconLabel(Icons::Kind::Error, Colour::danger, 40);
    column->addWidget(icon);
    const auto text = [column](const QString &words, const char *name, int pixelSize, Colour tone) {
        QLabel *label = styledLabel(words, pixelSize, QFont::Normal, tone);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    };
    text(what, "failureWhat", TextSize::body, Colour::danger);
    text(reason, "failureReason", TextSize::footnote, Colour::secondaryText);
    // Joins both texts, so a screen reader can give the failure and its reason together.
    body->setAccessibleName(what + QLatin1Char(' ') + reason);
    body->setMinimumWidth(300);
    body->setMaximumWidth(420);
    return Dialogs::showTapOutside(from, body);
}

void setBusyKeepingFocus(QWidget *page, QAbstractButton *button, bool busy, const QString &busyText)
{
    // The focus has to move before setBusy() disables the button, and can return only after it is
    // enabled again. If the user has moved the focus elsewhere meanwhile, it stays there.
    if (busy && button->hasFocus())
        page->setFocus(Qt::OtherFocusReason);
    setBusy(button, busy, busyText);
    if (!busy && page->hasFocus())
        button->setFocus(Qt::OtherFocusReason);
}

} // namespace ActionFeedback
