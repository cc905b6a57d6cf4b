/*
 * Keeps widgets in step with the colour scheme after they are built. Each setThemed helper sets a
 * look at once and records in the widget's properties what it was made from: the sheet's
 * unexpanded text, the icon and its side, or the addresses of theme colours. applyColourScheme()
 * puts the new scheme in use, then visits the widgets and rebuilds their looks from those records.
 * A widget without a record keeps its own settings.
 */
#include "toolkit/theme_follow.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QVariantList>
#include <QWidget>

namespace {

// The dynamic properties that remember what a widget's look was made of.
constexpr const char *themedSheetProperty = "orvoThemedSheet";
constexpr const char *themedColoursProperty = "orvoThemedColours"; // [role, colour address, ...]
constexpr const char *themedGroundProperty = "orvoThemedGround";   // a colour address
constexpr const char *themedIconProperty = "orvoThemedIcon";
constexpr const char *themedIconSideProperty = "orvoThemedIconSide";

// The setters store only addresses that isThemeColour() has matched, so this does not point at a
// temporary.
const QColor *followedColour(const QVariant &address)
{
    return reinterpret_cast<const QColor *>(address.value<quintptr>());
}

void applySheet(QWidget *widget)
{
    const QVariant sheet = widget->property(themedSheetProperty);
    // The stored text still has its @names, so themed() can fill in the new values each time.
    if (sheet.isValid())
        widget->setStyleSheet(themed(sheet.toString()));
}

void applyIcon(QWidget *widget)
{
    const QVariant icon = widget->property(themedIconProperty);
    if (auto *label = qobject_cast<QLabel *>(widget); label && icon.isValid()) {
        const int side = widget->property(themedIconSideProperty).toInt();
        // The label holds only finished pixels, so the picture has to be made again from the icon.
        label->setPixmap(icon.value<QIcon>().pixmap(side, side));
    }
}

void applyColours(QWidget *widget)
{
    const QVariant ground = widget->property(themedGroundProperty);
    const QVariantList colours = widget->property(themedColoursProperty).toList();
    if (!ground.isValid() && colours.isEmpty())
        return;
    // A recorded ground starts a fresh palette, and the single colours go on top of what Qt
    // derives from it. Without a ground, the widget's present palette is the base.
    QPalette palette = ground.isValid() ? QPalette(*followedColour(ground)) : widget->palette();
    for (qsizetype i = 0; i + 1 < colours.size(); i += 2)
        palette.setColor(QPalette::ColorRole(colours[i].toInt()), *followedColour(colours[i + 1]));
    widget->setPalette(palette);
}

// The desktop's palette, as it was before a scheme of ours was put in.
const QPalette &desktopPalette()
{
    // Filled on the first call only; later calls return the same palette whatever the application
    // has been given since.
    static const QPalette palette = QApplication::palette();
    return palette;
}

} // namespace

// The address of the argument decides, so a theme colour must arrive by reference. A copy has
// another address and becomes a fixed colour.
ThemedColour::ThemedColour(const QColor &colour)
    : m_followed(isThemeColour(colour) ? &colour : nullptr), m_fixed(colour)
{
}

bool isThemeColour(const QColor &colour)
{
// Expands to one address comparison for each colour in the list; an equal value is not enough.
#define THEME_COLOUR(name)                                                                                             \
    if (&colour == &Theme::current.name)                                                                               \
        return true;
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
    return false;
}

QString colourInSheet(const ThemedColour &colour)
{
#define THEME_COLOUR(name)                                                                                             \
    if (colour.followed() == &Theme::current.name)                                                                     \
        return QStringLiteral("@" #name);
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
    // A fixed colour has a null followed(), matches no entry above and is written by value.
    return cssColor(colour.value());
}

void setThemedStyleSheet(QWidget *widget, QStringView sheet)
{
    widget->setProperty(themedSheetProperty, sheet.toString());
    applySheet(widget);
}

void setThemedColour(QWidget *widget, QPalette::ColorRole role, const ThemedColour &colour)
{
    // Drops the role's old pair first, so a role has at most one. A fixed colour adds none, which
    // stops the role following an earlier theme colour.
    QVariantList colours = widget->property(themedColoursProperty).toList();
    for (qsizetype i = 0; i + 1 < colours.size(); i += 2) {
        if (colours[i].toInt() == role) {
            colours.remove(i, 2);
            break;
        }
    }
    if (colour.followed())
        colours << int(role) << QVariant::fromValue(quintptr(colour.followed()));
    // Setting an invalid QVariant removes the property once no pairs are left.
    widget->setProperty(themedColoursProperty, colours.isEmpty() ? QVariant() : QVariant(colours));
    QPalette palette = widget->palette();
    palette.setColor(role, colour.value());
    widget->setPalette(palette);
}

void setThemedIcon(QLabel *label, const QIcon &icon, int side)
{
    label->setProperty(themedIconProperty, QVariant::fromValue(icon));
    label->setProperty(themedIconSideProperty, side);
    label->setPixmap(icon.pixmap(side, side));
}

void setThemedPalette(QWidget *widget, const QColor &ground)
{
    widget->setProperty(themedGroundProperty,
                        isThemeColour(ground) ? QVariant::fromValue(quintptr(&ground)) : QVariant());
    // This replaces the whole palette, so call it before setThemedColour() on the same widget.
    widget->setPalette(QPalette(ground));
}

QPalette applicationPalette(Theme::Scheme scheme)
{
    if (scheme == Theme::Scheme::Light)
        return desktopPalette();
    const ThemeColours &c = Theme::colours(scheme);
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window,
    // in that order.
    QPalette palette(c.ink, c.surface, c.divider, c.pageBody, c.divider, c.ink, c.inkStrong, c.surface, c.pageBody);
    palette.setColor(QPalette::Highlight, c.selection);
    palette.setColor(QPalette::HighlightedText, c.inkStrong);
    palette.setColor(QPalette::AlternateBase, c.fieldFill);
    palette.setColor(QPalette::ToolTipBase, c.toast);
    palette.setColor(QPalette::ToolTipText, c.onAccent);
    palette.setColor(QPalette::PlaceholderText, c.placeholder);
    palette.setColor(QPalette::Link, c.linkBlue);
    palette.setColor(QPalette::LinkVisited, c.linkBlue);
    palette.setColor(QPalette::BrightText, c.onAccent);
    // Comes last because the settings above apply to every colour group, the disabled one
    // included.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.inkDisabled);
    return palette;
}

void applyColourScheme(Theme::Scheme scheme)
{
    desktopPalette(); // taken before the first change
    // Must come before the loop: themed() fills in the values of the scheme in use.
    Theme::use(scheme);
    QApplication::setPalette(applicationPalette(scheme));
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // Qt passes a new application palette on only once its event loop has run; a scheme put
        // in before that (at start, or in a test) is passed on here.
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(widget, &paletteChange);
        applySheet(widget);
        applyColours(widget);
        applyIcon(widget);
        // Widgets that paint themselves have no record to rebuild; a repaint makes them read the
        // new colours.
        widget->update();
    }
}
