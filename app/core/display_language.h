#pragma once

#include "core/language.h"

#include <QLocale>

// The language the client shows, and the locale it shows money and dates in.
//
// useLanguage() installs Qt's own texts (the buttons of its dialogs, the fields' context menus)
// and ours for `language` from the translation files (in English, the plural forms of the counted
// texts), and makes displayLocale() the default locale. Texts made after the call are in the language; widgets hear
// QEvent::LanguageChange. It needs the application object.
void useLanguage(Language language);
// English until useLanguage() says otherwise.
Language languageInUse();

// The one locale the screens format money, dates and counts with: the United States' English or
// Spanish ("$1,234.50" in both; "15 Dec 2026" and "15 dic 2026"). What is sent to the service or
// stored never goes through it: amounts go as Money::toText(), days as isoDayText().
QLocale displayLocale();
// The same for a given language.
QLocale displayLocale(Language language);
