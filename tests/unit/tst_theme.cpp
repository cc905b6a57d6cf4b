#include "toolkit/theme.h"

#include <QLabel>
#include <QTest>

class tst_theme : public QObject {
    Q_OBJECT
private slots:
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
        label.setStyleSheet(themed(u"QLabel { color: @onAccentFocus; background: @snackBar; font-size: @figure; }"));
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), Theme::onAccentFocus);
        QCOMPARE(label.palette().color(label.backgroundRole()), Theme::snackBar);
        QCOMPARE(label.font().pixelSize(), TextSize::figure);
    }
};

QTEST_MAIN(tst_theme)
#include "tst_theme.moc"
