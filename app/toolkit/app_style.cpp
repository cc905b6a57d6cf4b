#include "toolkit/app_style.h"

#include "toolkit/style_sheet.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {

void setStyleProperty(QWidget *widget, const char *name, const QString &value)
{
    if (widget->property(name).toString() == value)
        return;
    widget->setProperty(name, value);
    // A polished widget reads the rules that select it again only when it is polished again.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

} // namespace

void setTone(QWidget *widget, Colour role)
{
    Q_ASSERT_X(widget->inherits("QLabel") || widget->inherits("QAbstractButton") || widget->inherits("QLineEdit"),
               "setTone", "the style sheet gives a tone to labels, buttons and line edits");
    setStyleProperty(widget, "tone", Theme::colourName(role));
}

void setGround(QWidget *widget, Colour role)
{
    Q_ASSERT_X(styleSheetHasGround(role), "setGround", qPrintable(Theme::colourName(role)));
    widget->setAutoFillBackground(true);
    setStyleProperty(widget, "ground", Theme::colourName(role));
}

void setLook(QWidget *widget, const char *look)
{
    Q_ASSERT_X(styleSheetHasLook(QString::fromLatin1(look)), "setLook", look);
    setStyleProperty(widget, "look", QString::fromLatin1(look));
}

QPalette applicationPalette(Theme::Scheme scheme)
{
    const auto c = [scheme](Colour role) { return Theme::colour(role, scheme); };
    QPalette palette(c(Colour::text), c(Colour::well), c(Colour::surface), c(Colour::edge), c(Colour::divider),
                     c(Colour::text), c(Colour::onAccent), c(Colour::surface), c(Colour::ground));
    palette.setColor(QPalette::Midlight, c(Colour::well));
    palette.setColor(QPalette::Shadow, c(Colour::shadow));
    palette.setColor(QPalette::Highlight, c(Colour::selection));
    palette.setColor(QPalette::HighlightedText, c(Colour::text));
    palette.setColor(QPalette::AlternateBase, c(Colour::well));
    palette.setColor(QPalette::ToolTipBase, c(Colour::inverseGround));
    palette.setColor(QPalette::ToolTipText, c(Colour::onAccent));
    palette.setColor(QPalette::PlaceholderText, c(Colour::hint));
    palette.setColor(QPalette::Link, c(Colour::link));
    palette.setColor(QPalette::LinkVisited, c(Colour::link));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c(Colour::disabledText));
    return palette;
}

void applyColourScheme(Theme::Scheme scheme)
{
    if (scheme == Theme::scheme() && !qApp->styleSheet().isEmpty())
        return;
    Theme::use(scheme);
    QApplication::setPalette(applicationPalette(scheme));
    QApplication::style(); // the style the sheet wraps, made now if no widget has made it yet
    qApp->setStyleSheet(applicationStyleSheet());
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // Qt passes a new application palette on only once its event loop has run; a scheme put
        // in before that (at start, or in a test) is passed on here.
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(widget, &paletteChange);
        widget->update();
    }
}
