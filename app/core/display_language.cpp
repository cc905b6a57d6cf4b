#include "core/display_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcLanguage, "orvotally.language")

// Ours are built into the program (app/CMakeLists.txt); Qt's come with its translations package.
const QString kOurFiles = QStringLiteral(":/i18n");

struct InUse {
    Language language = Language::English;
    bool installed = false;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

InUse &inUse()
{
    static InUse state;
    return state;
}

// Installs the translation file `name`_<code>.qm from `folder`; says so in the log when it is not
// there, and the texts it would have given stay in English.
void install(const QString &name, Language language, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    const QString file = name + QLatin1Char('_') + languageCode(language);
    if (!translator->load(file, folder)) {
        qCWarning(lcLanguage, "no translation file %s.qm in %s: its texts stay in English", qPrintable(file),
                  qPrintable(folder));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    inUse().translators.push_back(std::move(translator));
}

} // namespace

void useLanguage(Language language)
{
    InUse &state = inUse();
    QLocale::setDefault(displayLocale(language));
    if (state.installed && language == state.language)
        return;
    for (const auto &translator : state.translators)
        QCoreApplication::removeTranslator(translator.get());
    state.translators.clear();
    state.language = language;
    state.installed = true;
    // Qt's texts are English already; ours in English are the plural forms of the counted texts
    // ("%n payment(s)"). Installed last, ours are asked first.
    if (language != Language::English)
        install(QStringLiteral("qtbase"), language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(QStringLiteral("orvotally"), language, kOurFiles);
}

Language languageInUse()
{
    return inUse().language;
}

QLocale displayLocale(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QLocale(QLocale::Spanish, QLocale::UnitedStates);
    case Language::English:
        break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale displayLocale()
{
    return displayLocale(languageInUse());
}
