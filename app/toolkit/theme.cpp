#include "toolkit/theme.h"

#include <QHash>

namespace {

// Each entry's name is the name in code, so that "@ink" cannot stand for another colour than Theme::ink.
#define THEME_COLOUR(name)                                                                                             \
    {                                                                                                                  \
        QStringLiteral(#name), cssColor(Theme::name)                                                                   \
    }
#define TEXT_SIZE(name)                                                                                                \
    {                                                                                                                  \
        QStringLiteral(#name), QStringLiteral("%1px").arg(TextSize::name)                                              \
    }

const QHash<QString, QString> &tokens()
{
    static const QHash<QString, QString> table{
        THEME_COLOUR(headerStrip),
        THEME_COLOUR(pageBody),
        THEME_COLOUR(surface),
        THEME_COLOUR(snackBar),
        THEME_COLOUR(fieldFill),
        THEME_COLOUR(answerFill),
        THEME_COLOUR(selection),
        THEME_COLOUR(searchFill),
        THEME_COLOUR(searchFillFocus),
        THEME_COLOUR(pressedCard),
        THEME_COLOUR(hoverFill),
        THEME_COLOUR(scrim),

        THEME_COLOUR(ink),
        THEME_COLOUR(inkStrong),
        THEME_COLOUR(inkDialog),
        THEME_COLOUR(inkDialogTitle),
        THEME_COLOUR(inkLabel),
        THEME_COLOUR(inkSoft),
        THEME_COLOUR(inkFaint),
        THEME_COLOUR(inkDisabled),
        THEME_COLOUR(inkMuted),
        THEME_COLOUR(tableText),
        THEME_COLOUR(tableHeading),
        THEME_COLOUR(placeholder),
        THEME_COLOUR(onAccent),

        THEME_COLOUR(indigo),
        THEME_COLOUR(teal),
        THEME_COLOUR(amber),
        THEME_COLOUR(linkBlue),
        THEME_COLOUR(linkOnDark),
        THEME_COLOUR(cardFigure),
        THEME_COLOUR(emphasis),
        THEME_COLOUR(billerName),
        THEME_COLOUR(payeeName),
        THEME_COLOUR(dueNotSet),
        THEME_COLOUR(closedQuestion),
        THEME_COLOUR(unreadMessage),
        THEME_COLOUR(calendarEvent),
        THEME_COLOUR(searchIcon),
        THEME_COLOUR(noteBar),
        THEME_COLOUR(categoryMark),

        THEME_COLOUR(error),
        THEME_COLOUR(errorDeep),
        THEME_COLOUR(dueOverdue),
        THEME_COLOUR(dueNear),
        THEME_COLOUR(dueLater),
        THEME_COLOUR(success),
        THEME_COLOUR(topUpSuccess),
        THEME_COLOUR(refused),
        THEME_COLOUR(unconfirmed),
        THEME_COLOUR(profileSaved),
        THEME_COLOUR(profileNotSaved),

        THEME_COLOUR(focusRing),
        THEME_COLOUR(registerButton),
        THEME_COLOUR(checkoutButton),
        THEME_COLOUR(walletGreen),
        THEME_COLOUR(walletGreenDisabled),
        THEME_COLOUR(walletGreenFocus),
        THEME_COLOUR(payAmount),
        THEME_COLOUR(payButtonFocus),
        THEME_COLOUR(amountButtonFocus),
        THEME_COLOUR(saveButtonFocus),
        THEME_COLOUR(stripButtonFocus),
        THEME_COLOUR(textButtonFocus),
        THEME_COLOUR(focusFill),
        THEME_COLOUR(onAccentFocus),
        THEME_COLOUR(backControlFocus),
        THEME_COLOUR(focusShade),
        THEME_COLOUR(bannerFocus),
        THEME_COLOUR(linkFocus),
        THEME_COLOUR(eyeFocus),
        THEME_COLOUR(pressedShade),

        THEME_COLOUR(hairline),
        THEME_COLOUR(fieldEdge),
        THEME_COLOUR(boxedFieldEdge),
        THEME_COLOUR(cardFieldEdge),
        THEME_COLOUR(divider),
        THEME_COLOUR(rowDivider),
        THEME_COLOUR(listEdge),
        THEME_COLOUR(cardButtonEdge),
        THEME_COLOUR(entryEdge),
        THEME_COLOUR(shadowNear),
        THEME_COLOUR(shadowFar),

        THEME_COLOUR(darkFieldHint),
        THEME_COLOUR(darkFieldLine),
        THEME_COLOUR(darkFieldFocus),
        THEME_COLOUR(darkFieldIcon),
        THEME_COLOUR(darkFieldError),

        THEME_COLOUR(pagerDot),
        THEME_COLOUR(calendarToday),
        THEME_COLOUR(calendarSelected),
        THEME_COLOUR(calendarRangeEnd),
        THEME_COLOUR(calendarRangeBand),
        THEME_COLOUR(calendarMarker),

        THEME_COLOUR(cardFace),
        THEME_COLOUR(cardPrint),
        THEME_COLOUR(cardChip),
        THEME_COLOUR(cardStripe),
        THEME_COLOUR(cardSignature),
        THEME_COLOUR(cardCvvBox),
        THEME_COLOUR(cardCvvText),

        TEXT_SIZE(micro),
        TEXT_SIZE(tiny),
        TEXT_SIZE(caption),
        TEXT_SIZE(footnote),
        TEXT_SIZE(subhead),
        TEXT_SIZE(body),
        TEXT_SIZE(callout),
        TEXT_SIZE(heading),
        TEXT_SIZE(title),
        TEXT_SIZE(pageTitle),
        TEXT_SIZE(largeTitle),
        TEXT_SIZE(display),
        TEXT_SIZE(figure),
    };
    return table;
}

#undef THEME_COLOUR
#undef TEXT_SIZE

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString cssColor(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    // A style sheet reads an alpha of 0 or 1 as a fraction of one, so 1 is written as the fraction
    // that comes to 1 of 255.
    const QString alpha = color.alpha() == 1 ? QStringLiteral("0.004") : QString::number(color.alpha());
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

std::optional<QString> themeToken(QStringView name)
{
    const auto found = tokens().constFind(name.toString());
    if (found == tokens().cend())
        return std::nullopt;
    return *found;
}

QString themed(QStringView sheet)
{
    QString result;
    result.reserve(sheet.size() + 64);
    qsizetype done = 0;
    for (qsizetype at = sheet.indexOf(u'@'); at >= 0; at = sheet.indexOf(u'@', done)) {
        result += sheet.sliced(done, at - done);
        qsizetype end = at + 1;
        while (end < sheet.size() && isNameCharacter(sheet[end]))
            ++end;
        const QStringView name = sheet.sliced(at + 1, end - at - 1);
        const std::optional<QString> value = themeToken(name);
        Q_ASSERT_X(value, "themed", qPrintable(QStringLiteral("the theme has no value named \"%1\"").arg(name)));
        result += value ? *value : sheet.sliced(at, end - at).toString();
        done = end;
    }
    result += sheet.sliced(done);
    return result;
}
