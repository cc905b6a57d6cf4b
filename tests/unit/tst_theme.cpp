// The theme: what themed() puts in a style sheet; the two colour schemes, every colour set in both, text that reads
// at 4.5:1 (WCAG AA) on the grounds it is drawn on, a focus mark that shows at 3:1 beside what surrounds it, and
// widgets that take up a new scheme while on screen.

#include "colour_contrast.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using Scheme = Theme::Scheme;

struct Pair {
    const char *text;
    const char *ground;
    QColor ThemeColours::*textColour;
    QColor ThemeColours::*groundColour;
};

#define PAIR(text, ground)                                                                                             \
    Pair                                                                                                               \
    {                                                                                                                  \
#text, #ground, &ThemeColours::text, &ThemeColours::ground                                                     \
    }

// Each text colour with the grounds it is drawn on.
const Pair kPairs[] = {
    PAIR(ink, surface),
    PAIR(ink, pageBody),
    PAIR(ink, selection),
    PAIR(ink, answerFill),
    PAIR(ink, fieldFill),
    PAIR(ink, searchFill),
    PAIR(inkStrong, surface),
    PAIR(inkStrong, searchFill),
    PAIR(inkDialog, surface),
    PAIR(inkDialogTitle, surface),
    PAIR(inkLabel, surface),
    PAIR(inkSoft, surface),
    PAIR(inkSoft, pageBody),
    PAIR(inkFaint, surface),
    PAIR(inkFaint, pageBody),
    PAIR(inkMuted, surface),
    PAIR(tableText, surface),
    PAIR(tableText, selection),
    PAIR(tableHeading, pageBody),
    PAIR(placeholder, surface),
    PAIR(onAccent, headerStrip),
    PAIR(onAccent, registerButton),
    PAIR(onAccent, checkoutButton),
    PAIR(onAccent, walletGreen),
    PAIR(onAccent, toast),
    PAIR(onAccent, calendarSelected),
    PAIR(payAmount, walletGreen),
    PAIR(linkBlue, surface),
    PAIR(linkBlue, pageBody),
    PAIR(cardFigure, surface),
    PAIR(emphasis, surface),
    PAIR(billerName, surface),
    PAIR(payeeName, surface),
    PAIR(dueNotSet, surface),
    PAIR(closedQuestion, surface),
    PAIR(unreadMessage, surface),
    PAIR(unreadNotification, surface),
    PAIR(calendarEvent, surface),
    PAIR(indigo, surface),
    PAIR(dueDate, surface),
    PAIR(dueDate, focusFill),
    PAIR(dueNotSet, focusFill),
    PAIR(indigo, focusFill),
    PAIR(error, surface),
    PAIR(error, pageBody),
    PAIR(errorDeep, surface),
    PAIR(dueOverdue, surface),
    PAIR(dueNear, surface),
    PAIR(dueLater, surface),
    PAIR(success, surface),
    PAIR(topUpSuccess, surface),
    PAIR(refused, surface),
    PAIR(unconfirmed, surface),
    PAIR(profileSaved, surface),
    PAIR(profileNotSaved, surface),
    PAIR(ink, calendarToday),
    PAIR(cardAction, surface),
    PAIR(bannerInk, amber),
    PAIR(onBright, amber),
    PAIR(appBarIcon, surface),
    PAIR(ink, calendarRangeBand),
    PAIR(cardPrint, cardFace),
};

// The keyboard's focus mark with what lies on either side of it: the bottom bar's ring, kept apart
// from its round button by a gap of the bar's ground; the ring round a control on a card, with
// the control's fill inside it. A mark needs 3:1 (WCAG non-text contrast).
const Pair kMarkPairs[] = {
    PAIR(focusRing, pageBody),
    PAIR(focusRing, surface),
    PAIR(focusRing, focusFill),
};

#undef PAIR

// The light scheme keeps the colours the screens were designed with; these of its pairs read
// below 4.5:1 there, and are kept for that reason. The dark scheme has no exceptions.
const QStringList kLightExceptions{
    QStringLiteral("placeholder on surface"),     QStringLiteral("inkFaint on pageBody"),
    QStringLiteral("payAmount on walletGreen"),   QStringLiteral("linkBlue on surface"),
    QStringLiteral("linkBlue on pageBody"),       QStringLiteral("refused on surface"),
    QStringLiteral("unconfirmed on surface"),     QStringLiteral("profileSaved on surface"),
    QStringLiteral("profileNotSaved on surface"),
};

} // namespace

class tst_theme : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { applyColourScheme(Scheme::Light); }

    void themedPutsInTheThemesValues_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a colour") << "color: @ink;"
                                  << "color: #212121;";
        QTest::newRow("a longer name is not read as its start") << "color: @inkSoft;"
                                                                << "color: #616161;";
        QTest::newRow("a name ends at punctuation") << "X{color:@ink}"
                                                    << "X{color:#212121}";
        QTest::newRow("a name at the very end") << "color: @errorDeep"
                                                << "color: #b71c1c";
        QTest::newRow("a colour the ground shows through") << "background: @scrim;"
                                                           << "background: rgba(0, 0, 0, 138);";
        QTest::newRow("a size") << "font-size: @body;"
                                << "font-size: 15px;";
        QTest::newRow("several, the rest untouched")
            << "QPushButton { color: @onAccent; background: @headerStrip; font-size: @callout; padding: 8px 22px; }"
               "QPushButton:focus { border: 2px solid @stripButtonFocus; }"
            << "QPushButton { color: #ffffff; background: #166088; font-size: 16px; padding: 8px 22px; }"
               "QPushButton:focus { border: 2px solid #0d3c57; }";
        QTest::newRow("arguments left for later") << "color: %1; font-size: %2px;"
                                                  << "color: %1; font-size: %2px;";
        QTest::newRow("nothing to put in") << "QListView { background: transparent; }"
                                           << "QListView { background: transparent; }";
        QTest::newRow("empty") << ""
                               << "";
    }
    void themedPutsInTheThemesValues()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        QCOMPARE(themed(sheet), expected);
    }

    void onlyTheThemesNamesAreTokens()
    {
        QCOMPARE(themeToken(u"cardFigure").value_or(QString()), Theme::cardFigure.name());
        QCOMPARE(themeToken(u"largeTitle").value_or(QString()), QStringLiteral("22px"));
        QVERIFY(!themeToken(u"Ink"));
        QVERIFY(!themeToken(u"white"));
        QVERIFY(!themeToken(u""));
    }

    // Qt reads the alpha of rgba() as a fraction when it is 0 or 1 and as a value out of 255 above
    // that: every alpha must come back as the colour it was written from.
    void aStyleSheetReadsBackEveryAlpha()
    {
        QLabel label;
        for (int alpha = 0; alpha <= 255; ++alpha) {
            const QColor colour(10, 20, 30, alpha);
            label.setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(colour)));
            label.ensurePolished();
            QVERIFY2(label.palette().color(QPalette::WindowText) == colour, qPrintable(cssColor(colour)));
        }
    }

    void aThemedSheetDrawsWithTheThemesValues()
    {
        QLabel label;
        label.setStyleSheet(themed(u"QLabel { color: @onAccentFocus; background: @toast; font-size: @figure; }"));
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), Theme::onAccentFocus);
        QCOMPARE(label.palette().color(label.backgroundRole()), Theme::toast);
        QCOMPARE(label.font().pixelSize(), TextSize::figure);
    }

    void everyColourIsSetInBothSchemes()
    {
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            const ThemeColours &colours = Theme::colours(scheme);
#define THEME_COLOUR(name) QVERIFY2(colours.name.isValid(), #name);
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
        }
    }

    void textReadsOnItsGrounds_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<int>("pair");
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            for (int i = 0; i < int(std::size(kPairs)); ++i) {
                const QString name = QStringLiteral("%1 on %2").arg(kPairs[i].text, kPairs[i].ground);
                if (scheme == Scheme::Light && kLightExceptions.contains(name))
                    continue;
                QTest::addRow("%s, %s", scheme == Scheme::Light ? "light" : "dark", qPrintable(name)) << scheme << i;
            }
        }
    }

    void textReadsOnItsGrounds()
    {
        QFETCH(Scheme, scheme);
        QFETCH(int, pair);
        const ThemeColours &colours = Theme::colours(scheme);
        const double ratio = contrastRatio(colours.*kPairs[pair].textColour, colours.*kPairs[pair].groundColour);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    void focusMarkShowsOnItsGrounds_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<int>("pair");
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            for (int i = 0; i < int(std::size(kMarkPairs)); ++i)
                QTest::addRow("%s, %s on %s", scheme == Scheme::Light ? "light" : "dark", kMarkPairs[i].text,
                              kMarkPairs[i].ground)
                    << scheme << i;
        }
    }

    void focusMarkShowsOnItsGrounds()
    {
        QFETCH(Scheme, scheme);
        QFETCH(int, pair);
        const ThemeColours &colours = Theme::colours(scheme);
        const double ratio =
            contrastRatio(colours.*kMarkPairs[pair].textColour, colours.*kMarkPairs[pair].groundColour);
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    // An exception that has come to read well is taken off the list.
    void lightExceptionsStillNeedIt()
    {
        const ThemeColours &colours = Theme::colours(Scheme::Light);
        for (const Pair &pair : kPairs) {
            const QString name = QStringLiteral("%1 on %2").arg(pair.text, pair.ground);
            if (kLightExceptions.contains(name))
                QVERIFY2(contrastRatio(colours.*pair.textColour, colours.*pair.groundColour) < 4.5, qPrintable(name));
        }
    }

    void widgetsOnScreenTakeUpANewScheme()
    {
        QWidget page;
        QLabel *label = styledLabel(QStringLiteral("Total"), TextSize::body, QFont::Normal, Theme::ink, &page);
        const QColor copied = Theme::ink; // a copy is a colour of its own, and stays
        QLabel *fixed = styledLabel(QStringLiteral("Fixed"), TextSize::body, QFont::Normal, copied, &page);
        auto *button = new QToolButton(&page);
        setThemedStyleSheet(button, u"QToolButton { color: @inkSoft; background: @surface; }");
        button->setIcon(Icons::icon(Icons::Kind::Check, Theme::linkBlue));
        const ThemedColour followed = Theme::error;

        applyColourScheme(Scheme::Dark);
        const ThemeColours &dark = Theme::colours(Scheme::Dark);
        QCOMPARE(Theme::scheme(), Scheme::Dark);
        QCOMPARE(Theme::ink, dark.ink);
        QCOMPARE(label->palette().color(QPalette::WindowText), dark.ink);
        QCOMPARE(fixed->palette().color(QPalette::WindowText), Theme::colours(Scheme::Light).ink);
        QVERIFY(button->styleSheet().contains(cssColor(dark.inkSoft)));
        QVERIFY(button->styleSheet().contains(cssColor(dark.surface)));
        QCOMPARE(followed.value(), dark.error);
        const QImage icon = button->icon().pixmap(24, 24).toImage();
        bool drawnInDarkBlue = false;
        for (int y = 0; y < icon.height() && !drawnInDarkBlue; ++y)
            for (int x = 0; x < icon.width() && !drawnInDarkBlue; ++x)
                drawnInDarkBlue =
                    icon.pixelColor(x, y).alpha() == 255 && icon.pixelColor(x, y).rgb() == dark.linkBlue.rgb();
        QVERIFY(drawnInDarkBlue);
        QCOMPARE(QApplication::palette().color(QPalette::Window), dark.pageBody);

        applyColourScheme(Scheme::Light);
        QCOMPARE(label->palette().color(QPalette::WindowText), Theme::colours(Scheme::Light).ink);
        QVERIFY(button->styleSheet().contains(cssColor(Theme::colours(Scheme::Light).inkSoft)));
    }

    // Qt's own widgets on a page of the theme's colours take the scheme's palette, whichever
    // scheme they were made in.
    void qtWidgetsTakeUpTheSchemesPalette()
    {
        applyColourScheme(Scheme::Dark);
        QWidget page;
        setThemedColour(&page, QPalette::Window, Theme::pageBody);
        auto *box = new QCheckBox(QStringLiteral("Remind me"), &page);
        page.show();
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark, Scheme::Light}) {
            applyColourScheme(scheme);
            QCOMPARE(box->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
            QCOMPARE(page.palette().color(QPalette::Window), Theme::colours(scheme).pageBody);
        }
    }

    void styleSheetsNameThemeColoursByName()
    {
        QCOMPARE(colourInSheet(Theme::ink), QStringLiteral("@ink"));
        const QColor copy = Theme::ink;
        QCOMPARE(colourInSheet(copy), cssColor(copy));
        QCOMPARE(themed(colourInSheet(Theme::linkBlue)), cssColor(Theme::linkBlue));
    }
};

QTEST_MAIN(tst_theme)
#include "tst_theme.moc"
