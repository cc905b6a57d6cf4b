/*
 * Settles the language in order of precedence: one given for this run, then an explicit
 * preference, then the first desktop language name it recognises, and English when nothing
 * matches.
 */
#include "core/language.h"

#include <QLocale>

QString languageCode(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QStringLiteral("es");
    case Language::English:
        break;
    }
    return QStringLiteral("en");
}

std::optional<Language> languageOfName(QStringView name)
{
    // "es_MX", "es-419", "es_ES.UTF-8" and "es" are all Spanish: the language is the letters
    // before the region, the script or the encoding.
    qsizetype letters = 0;
    // An empty name, or one that starts with a non-letter, leaves an empty slice, which matches no
    // code below.
    while (letters < name.size() && name[letters].isLetter())
        ++letters;
    const QStringView language = name.first(letters);
    for (Language known : {Language::English, Language::Spanish}) {
        // The whole run of letters must equal a code, so "ES_mx" matches but "est" does not.
        if (language.compare(languageCode(known), Qt::CaseInsensitive) == 0)
            return known;
    }
    return std::nullopt;
}

Language desktopLanguage(const QStringList &uiLanguages)
{
    // The list's order decides: "fr-FR", "es-MX", "en-US" gives Spanish, because unrecognised
    // names are passed over.
    for (const QString &name : uiLanguages) {
        if (const std::optional<Language> known = languageOfName(name))
            return *known;
    }
    return Language::English;
}

Language desktopLanguage()
{
    return desktopLanguage(QLocale::system().uiLanguages());
}

Language chosenLanguage(std::optional<Language> forRun, DesktopPreferences::LanguageChoice choice,
                        const QStringList &desktopUiLanguages)
{
    if (forRun)
        return *forRun;
    switch (choice) {
    case DesktopPreferences::LanguageChoice::English:
        return Language::English;
    case DesktopPreferences::LanguageChoice::Spanish:
        return Language::Spanish;
    case DesktopPreferences::LanguageChoice::System:
        break;
    }
    // Reached for System, the one choice that consults the desktop's list.
    return desktopLanguage(desktopUiLanguages);
}
