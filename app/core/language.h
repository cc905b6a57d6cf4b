#pragma once

#include "core/desktop_preferences.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The languages the client's texts are written in. English is the language of the sources: it
// needs no translation file. A new language is a value here, its code below and a translation
// file app/translations/orvotally_<code>.ts (see docs/translations.md).
enum class Language { English, Spanish };

// "en", "es": the code of the language's translation file, of --language and of the stored choice.
QString languageCode(Language language);
// The language of a locale or language name as a desktop or a user writes it ("es", "es_MX",
// "es-419", "ES"), or nothing when the client has no texts in it.
std::optional<Language> languageOfName(QStringView name);

// The first of the desktop's languages, most wanted first (QLocale::uiLanguages(): LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG), that the client has texts in; English when there is none. A
// desktop that asks for French, then Spanish, gets Spanish; one that asks for English, then
// Spanish, gets English.
Language desktopLanguage(const QStringList &uiLanguages);
// The same for the desktop this process runs on.
Language desktopLanguage();

// The language a run shows: the one given for the run (--language), else the one chosen in
// Settings, else the desktop's.
Language chosenLanguage(std::optional<Language> forRun, DesktopPreferences::LanguageChoice choice,
                        const QStringList &desktopUiLanguages);
