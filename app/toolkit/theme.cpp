/*
 * Holds the colour values of both schemes and puts them into style sheets. The enum, the values
 * and the names are all generated from one list, so a role's number finds its entry in each table.
 * themed() looks up every @name through themeToken(), which reads the token table of the scheme in
 * use. use() only switches the scheme: a sheet already expanded keeps its old values until it is
 * expanded again.
 */
#include "toolkit/theme.h"

#include <QHash>

namespace {

struct SchemeValues {
    QColor light;
    QColor dark;
};

// The macro only writes QColor in front of each value, so the list must supply the brackets round
// the arguments.
constexpr SchemeValues kValues[] = {
#define THEME_COLOUR(name, light, dark) {QColor light, QColor dark},
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
};

const char *const kNames[] = {
#define THEME_COLOUR(name, light, dark) #name,
#include "toolkit/theme_colours.def"
#undef THEME_COLOUR
};

Theme::Scheme inUse = Theme::Scheme::Light;

// Each entry's name is the name in code, so that "@ink" cannot stand for another colour than Theme::ink.
#define TEXT_SIZE(name)                                                                                                \
    {                                                                                                                  \
        QStringLiteral(#name), QStringLiteral("%1px").arg(TextSize::name)                                              \
    }

QHash<QString, QString> tokensOf(Theme::Scheme scheme)
{
    QHash<QString, QString> tokens{
        TEXT_SIZE(micro),      TEXT_SIZE(tiny),    TEXT_SIZE(caption), TEXT_SIZE(footnote), TEXT_SIZE(subhead),
        TEXT_SIZE(body),       TEXT_SIZE(callout), TEXT_SIZE(heading), TEXT_SIZE(title),    TEXT_SIZE(pageTitle),
        TEXT_SIZE(largeTitle), TEXT_SIZE(display), TEXT_SIZE(figure),
    };
    // Sizes and colours share one set of names, and insert() replaces an existing key: a role
    // named like a text size would take its place.
    for (int role = 0; role < kColourRoles; ++role)
        tokens.insert(QString::fromLatin1(kNames[role]), cssColor(Theme::colour(Colour(role), scheme)));
    return tokens;
}

// What themed() puts in, for the scheme in use.
const QHash<QString, QString> &tokens()
{
    // Both tables are built once, on the first call, so a later change of scheme only picks the
    // other one.
    static const QHash<QString, QString> light = tokensOf(Theme::Scheme::Light);
    static const QHash<QString, QString> dark = tokensOf(Theme::Scheme::Dark);
    return Theme::scheme() == Theme::Scheme::Dark ? dark : light;
}

#undef TEXT_SIZE

bool isNameCharacter(QChar c)
{
    // Any other character ends a name, hyphen and underscore included: "@body;" gives "body".
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QColor Theme::colour(Colour role, Scheme scheme)
{
    const SchemeValues &values = kValues[int(role)];
    return scheme == Scheme::Dark ? values.dark : values.light;
}

QColor Theme::colour(Colour role)
{
    return colour(role, inUse);
}

QString Theme::colourName(Colour role)
{
    return QString::fromLatin1(kNames[int(role)]);
}

Theme::Scheme Theme::scheme()
{
    return inUse;
}

void Theme::use(Scheme scheme)
{
    inUse = scheme;
}

QString cssColor(const QColor &color)
{
    // name() leaves out the alpha, so it serves only for opaque colours.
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
    // Copies the text before each @, then the value. In "color: @text;" the @ is at 7 and the name
    // ends at 12, where the next search starts. Inserted values are not searched themselves.
    for (qsizetype at = sheet.indexOf(u'@'); at >= 0; at = sheet.indexOf(u'@', done)) {
        result += sheet.sliced(done, at - done);
        qsizetype end = at + 1;
        while (end < sheet.size() && isNameCharacter(sheet[end]))
            ++end;
        const QStringView name = sheet.sliced(at + 1, end - at - 1);
        const std::optional<QString> value = themeToken(name);
        Q_ASSERT_X(value, "themed", qPrintable(QStringLiteral("the theme has no value named \"%1\"").arg(name)));
        // Without assertions an unknown name stays in the sheet as written, with its @.
        result += value ? *value : sheet.sliced(at, end - at).toString();
        done = end;
    }
    result += sheet.sliced(done);
    return result;
}
