// The theme: what themed() puts in a style sheet; the two colour schemes, every colour set in both, text that reads
// at 4.5:1 (WCAG AA) on the grounds it is drawn on, a focus mark that shows at 3:1 beside what surrounds it, and
// widgets that take up a new scheme while on screen.

#include "colour_contrast.h"
#include "toolkit/app_style.h"
#include "toolkit/buttons.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Scheme = Theme::Scheme;

struct Pair {
    const char *text;
    const char *ground;
    Colour textColour;
    Colour groundColour;
};

#define PAIR(text, ground)                                                                                             \
    Pair                                                                                                               \
    {                                                                                                                  \
#text, #ground, Colour::text, Colour::ground                                                                   \
    }

// Each text colour with the grounds it is drawn on.
const Pair kPairs[] = {
    PAIR(text, surface),
    PAIR(text, ground),
    PAIR(text, selection),
    PAIR(text, well),
    PAIR(secondaryText, surface),
    PAIR(secondaryText, ground),
    PAIR(secondaryText, well),
    PAIR(hint, surface),
    PAIR(hint, ground),
    PAIR(onAccent, brand),
    PAIR(onAccent, successFill),
    PAIR(onAccent, inverseGround),
    PAIR(onBrandAccent, successFill),
    PAIR(onBrandAccent, brand), // the payment tab not chosen
    PAIR(onBright, warningFill),
    PAIR(accent, surface),
    PAIR(accent, selection),
    PAIR(link, surface),
    PAIR(link, ground),
    PAIR(success, surface),
    PAIR(success, ground),
    PAIR(warning, surface),
    PAIR(warning, selection),
    PAIR(danger, surface),
    PAIR(danger, ground),
};

// The keyboard's focus mark with what lies on either side of it: the bottom bar's ring, kept apart
// from its round button by a gap of the bar's ground; the ring round a control on a card, with
// the control's fill inside it. A mark needs 3:1 (WCAG non-text contrast).
const Pair kMarkPairs[] = {
    PAIR(focusRing, ground),
    PAIR(focusRing, surface),
    PAIR(focusRing, selection),
};

#undef PAIR

// Whether `icon` has a pixel drawn in `colour` at full strength.
bool drawnIn(const QIcon &icon, const QColor &colour)
{
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

} // namespace

class tst_theme : public QObject {
    Q_OBJECT

private slots:
    // The scheme is shared by the whole process, and a failing check returns from its test at
    // once. Resetting here, which Qt Test does after every test function and data row, keeps a
    // dark scheme from leaking into the next one.
    void cleanup() { applyColourScheme(Scheme::Light); }

    void themedPutsInTheThemesValues_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a colour") << "color: @text;"
                                  << "color: #212121;";
        QTest::newRow("a longer name is not read as its start") << "color: @onAccentSoft;"
                                                                << "color: rgba(255, 255, 255, 180);";
        QTest::newRow("a name ends at punctuation") << "X{color:@text}"
                                                    << "X{color:#212121}";
        QTest::newRow("a name at the very end") << "color: @danger"
                                                << "color: #c62828";
        QTest::newRow("a colour the ground shows through") << "background: @scrim;"
                                                           << "background: rgba(0, 0, 0, 138);";
        QTest::newRow("a size") << "font-size: @body;"
                                << "font-size: 15px;";
        QTest::newRow("several, the rest untouched")
            << "QPushButton { color: @onAccent; background: @brand; font-size: @callout; padding: 8px 22px; }"
               "QPushButton:focus { border: 2px solid @onBrandAccent; }"
            << "QPushButton { color: #ffffff; background: #166088; font-size: 16px; padding: 8px 22px; }"
               "QPushButton:focus { border: 2px solid #aad7fa; }";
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
        QCOMPARE(themeToken(u"link").value_or(QString()), Theme::link().name());
        QCOMPARE(themeToken(u"largeTitle").value_or(QString()), QStringLiteral("22px"));
        QVERIFY(!themeToken(u"Text"));
        QVERIFY(!themeToken(u"white"));
        QVERIFY(!themeToken(u""));
    }

    // Qt reads the alpha of rgba() as a fraction when it is 0 or 1 and as a value out of 255 above
    // that: every alpha must come back as the colour it was written from.
    void aStyleSheetReadsBackEveryAlpha()
    {
        QLabel label;
        for (int alpha = 0; alpha <= 255; ++alpha) {
            // Alpha 1 is the telling case: written as a bare 1 it would be read as the fraction 1,
            // fully opaque. Red, green and blue differ so that a swap between them would show too.
            const QColor colour(10, 20, 30, alpha);
            label.setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(colour)));
            // The label is never shown, so the sheet has to be applied to its palette by hand
            // before the palette is read.
            label.ensurePolished();
            QVERIFY2(label.palette().color(QPalette::WindowText) == colour, qPrintable(cssColor(colour)));
        }
    }

    void aThemedSheetDrawsWithTheThemesValues()
    {
        QLabel label;
        label.setStyleSheet(
            themed(u"QLabel { color: @onAccentShade; background: @inverseGround; font-size: @figure; }"));
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), Theme::onAccentShade());
        QCOMPARE(label.palette().color(label.backgroundRole()), Theme::inverseGround());
        QCOMPARE(label.font().pixelSize(), TextSize::figure);
    }

    void everyColourIsSetInBothSchemes()
    {
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            for (int role = 0; role < kColourRoles; ++role)
                QVERIFY2(Theme::colour(Colour(role), scheme).isValid(), qPrintable(Theme::colourName(Colour(role))));
        }
    }

    void textReadsOnItsGrounds_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<int>("pair");
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            for (int i = 0; i < int(std::size(kPairs)); ++i) {
                const QString name = QStringLiteral("%1 on %2").arg(kPairs[i].text, kPairs[i].ground);
                QTest::addRow("%s, %s", scheme == Scheme::Light ? "light" : "dark", qPrintable(name)) << scheme << i;
            }
        }
    }

    void textReadsOnItsGrounds()
    {
        QFETCH(Scheme, scheme);
        QFETCH(int, pair);
        const double ratio = contrastRatio(Theme::colour(kPairs[pair].textColour, scheme),
                                           Theme::colour(kPairs[pair].groundColour, scheme));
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
        const double ratio = contrastRatio(Theme::colour(kMarkPairs[pair].textColour, scheme),
                                           Theme::colour(kMarkPairs[pair].groundColour, scheme));
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    // A screen on show takes up a new scheme at once, from the one application palette and style
    // sheet: labels in their tone, grounds, controls with a look of the sheet, icons, and a tone
    // changed while shown.
    void widgetsOnScreenTakeUpANewScheme()
    {
        applyColourScheme(Scheme::Light);
        QWidget page;
        setGround(&page, Colour::ground);
        auto *column = new QVBoxLayout(&page);
        QLabel *label = styledLabel(QStringLiteral("Total"), TextSize::body, QFont::Normal, Colour::text);
        QLabel *note = styledLabel(QStringLiteral("Overdue"), TextSize::body, QFont::Normal, Colour::danger);
        QPushButton *link = linkButton(QStringLiteral("Export"), Colour::link);
        auto *button = new QToolButton;
        button->setIcon(Icons::icon(Icons::Kind::Check, Colour::link));
        for (QWidget *widget : {static_cast<QWidget *>(label), static_cast<QWidget *>(note),
                                static_cast<QWidget *>(link), static_cast<QWidget *>(button)})
            column->addWidget(widget);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        for (const Scheme scheme : {Scheme::Dark, Scheme::Light}) {
            applyColourScheme(scheme);
            QCOMPARE(Theme::scheme(), scheme);
            QCOMPARE(Theme::text(), Theme::colour(Colour::text, scheme));
            QCOMPARE(label->palette().color(QPalette::WindowText), Theme::colour(Colour::text, scheme));
            QCOMPARE(note->palette().color(QPalette::WindowText), Theme::colour(Colour::danger, scheme));
            QCOMPARE(link->palette().color(QPalette::ButtonText), Theme::colour(Colour::link, scheme));
            QCOMPARE(page.palette().color(QPalette::Window), Theme::colour(Colour::ground, scheme));
            QVERIFY(drawnIn(button->icon(), Theme::colour(Colour::link, scheme)));
            QCOMPARE(QApplication::palette().color(QPalette::Window), Theme::colour(Colour::ground, scheme));
        }

        setTone(note, Colour::success);
        QCOMPARE(note->palette().color(QPalette::WindowText), Theme::success());
        applyColourScheme(Scheme::Dark);
        QCOMPARE(note->palette().color(QPalette::WindowText), Theme::colour(Colour::success, Scheme::Dark));
    }

    // Qt's own widgets on a page of the theme's colours take the scheme's palette, whichever
    // scheme they were made in.
    void qtWidgetsTakeUpTheSchemesPalette()
    {
        applyColourScheme(Scheme::Dark);
        QWidget page;
        setGround(&page, Colour::ground);
        auto *box = new QCheckBox(QStringLiteral("Remind me"), &page);
        page.show();
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark, Scheme::Light}) {
            applyColourScheme(scheme);
            QCOMPARE(box->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
            QCOMPARE(page.palette().color(QPalette::Window), Theme::colour(Colour::ground, scheme));
        }
    }
};

// With Qt Widgets included this makes a QApplication, which the labels, palettes and icons above
// need.
QTEST_MAIN(tst_theme)
#include "tst_theme.moc"
