/*
 * Runs the real client window inside the test process and drives it with simulated mouse and key
 * events. ClientRun starts and stops the window over one temporary folder and records the class
 * names of the top routes. The find functions share one search over visible widgets and compare
 * texts through sameWords, which accepts the English text or a translation of it. Their result
 * goes to click or typeInto, which do nothing when it is empty, so a failed search shows only in
 * what the test checks next.
 */
#include "e2e_harness.h"

#include "client_start.h"
#include "core/app_settings.h"
#include "core/display_language.h"
#include "platform/main_window.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QXmlStreamReader>

#include <functional>

// ---- ClientRun

ClientRun::ClientRun(const QUrl &service) : m_service(service) {}

ClientRun::~ClientRun() = default;

// A failed check returns from start() alone and the caller carries on; after a parse error no new
// window has been made.
void ClientRun::start()
{
    const QStringList arguments{QStringLiteral("orvotally"),
                                QStringLiteral("--service-url"),
                                m_service.toString(),
                                QStringLiteral("--store-dir"),
                                m_store.path(),
                                QStringLiteral("--no-keychain")};
    // The suite's own language, read as the client reads it; English unless one is given.
    QProcessEnvironment environment;
    // The environment starts empty, so this is the one variable the client's settings can be
    // swayed by, whatever else is set on the machine.
    environment.insert(QStringLiteral("ORVO_LANGUAGE"), qEnvironmentVariable("ORVO_LANGUAGE", QStringLiteral("en")));
    const AppSettings::Parsed parsed = AppSettings::fromCommandLine(arguments, environment);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    m_window = startClient(parsed.settings);
    // The text lookups below pick their translations by languageInUse(), so a wrong language is
    // caught here and not as missing controls.
    QCOMPARE(languageInUse(), parsed.settings.language);
    // The window is the context object, so the connection ends with it. Routes changed inside
    // startClient are not recorded here; waitForTop notes the top when it polls.
    QObject::connect(m_window->navigator(), &Navigator::routesChanged, m_window.get(), [this] { noteTop(); });
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ClientRun::stop()
{
    m_window.reset();
    // Screens delete what they leave behind later; let that happen before the next window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The call above delivers deferred deletions only; the other events left by the teardown run
    // here.
    QCoreApplication::processEvents();
}

void ClientRun::restart()
{
    stop();
    m_topsSeen.clear();
    start();
}

Navigator *ClientRun::navigator() const
{
    // Null before start() and after stop(), and already during the teardown, since reset() empties
    // the pointer before it deletes the window.
    return m_window ? m_window->navigator() : nullptr;
}

QWidget *ClientRun::top() const
{
    return navigator() ? navigator()->top() : nullptr;
}

// Called on route changes and on each poll, so the same top comes in many times. Only a repeat of
// the last name is dropped: A, A, B, A is kept as A, B, A.
void ClientRun::noteTop() const
{
    if (QWidget *now = top()) {
        const QString name = QString::fromLatin1(now->metaObject()->className());
        if (m_topsSeen.isEmpty() || m_topsSeen.last() != name)
            m_topsSeen << name;
    }
}

// ---- Acting on the window

namespace {

// Every translation of each English text in the translation file of `language`, whatever class
// shows it.
QMultiHash<QString, QString> readTranslations(Language language)
{
    QMultiHash<QString, QString> found;
    QFile file(QStringLiteral(ORVO_TRANSLATIONS_DIR "/orvotally_%1.ts").arg(languageCode(language)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no translation file %s", qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QString source;
    bool plural = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Plural messages are skipped: their translation holds child elements, on which
        // readElementText() raises an error that would end the reading.
        if (xml.name() == QLatin1String("message"))
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !plural) {
            const QString translation = xml.readElementText();
            found.insert(source, translation);
            // Screens name a control by its label without the blanks that join it to a value.
            if (source.trimmed() != source)
                found.insert(source.trimmed(), translation.trimmed());
        }
    }
    return found;
}

// Every translation of each English text in the language the client shows (none in English).
const QMultiHash<QString, QString> &translationsInUse()
{
    static QHash<Language, QMultiHash<QString, QString>> translations;
    const Language language = languageInUse();
    if (language != Language::English && !translations.contains(language))
        translations.insert(language, readTranslations(language));
    // For English this adds an empty table, so there is always one to look in. Use the reference
    // at once, as a later insert may move the tables.
    return translations[language];
}

// The words the client shows for `english` in the language it shows: the text itself, and in
// another language its translations too.
bool sameWords(const QString &shown, const QString &english)
{
    return shown == english || translationsInUse().contains(english, shown);
}

bool says(const QWidget *widget, const QString &name)
{
    if (sameWords(widget->accessibleName(), name) || widget->objectName() == name)
        return true;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return sameWords(button->text(), name);
    // A field answers to its hint, not to its content, so it is still found once something is
    // typed.
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        return sameWords(field->placeholderText(), name);
    return false;
}

// Gives the first visible W beneath `root`, never `root` itself, that `wanted` accepts; a null
// root gives null. Callers also use `wanted` to carry results out: one that always answers false
// is shown every visible W.
template <typename W>
W *findVisible(QWidget *root, const std::function<bool(W *)> &wanted)
{
    if (!root)
        return nullptr;
    const auto all = root->findChildren<W *>();
    for (W *widget : all) {
        if (widget->isVisible() && wanted(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

QString translated(const QString &english)
{
    const QStringList all = translationsInUse().values(english);
    // QMultiHash gives the values of a key newest first: the first in the file is the last.
    return all.isEmpty() ? english : all.last();
}

QAbstractButton *findButton(QWidget *root, const QString &name)
{
    // Disabled buttons are passed over, so polling for a button also waits until it is enabled.
    return findVisible<QAbstractButton>(root, [&](QAbstractButton *b) { return b->isEnabled() && says(b, name); });
}

ShownItem findItem(QWidget *root, const QString &name)
{
    // Filled from inside the search, and left empty when no item matches. The index is not
    // persistent: use it before the model changes.
    ShownItem found;
    findVisible<QAbstractItemView>(root, [&](QAbstractItemView *view) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            if (sameWords(index.data().toString(), name)) {
                found = {view, index};
                return true;
            }
        }
        return false;
    });
    return found;
}

QLineEdit *findField(QWidget *root, const QString &name)
{
    // The name may sit on a widget wrapped around the field, so the direct parent's object name
    // counts too.
    return findVisible<QLineEdit>(root, [&](QLineEdit *field) {
        return says(field, name) || (field->parentWidget() && field->parentWidget()->objectName() == name);
    });
}

QComboBox *findChoice(QWidget *root, const QString &name)
{
    return findVisible<QComboBox>(root, [&](QComboBox *choice) { return says(choice, name); });
}

bool showsText(QWidget *root, const QString &text)
{
    return findVisible<QWidget>(root,
                                [&](QWidget *widget) {
                                    // Labels match by their whole text; other widgets, buttons
                                    // included, only by their accessible name.
                                    if (auto *label = qobject_cast<QLabel *>(widget);
                                        label && sameWords(label->text(), text))
                                        return true;
                                    return sameWords(widget->accessibleName(), text);
                                })
           != nullptr;
}

QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    findVisible<QLabel>(root, [&](QLabel *label) {
        if (!label->text().isEmpty())
            texts << label->text();
        return false;
    });
    return texts;
}

void click(QWidget *widget)
{
    if (!widget)
        return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void click(const ShownItem &item)
{
    if (!item)
        return;
    // Scrolling comes first because visualRect() gives the place in the viewport as it is scrolled
    // now.
    item.view->scrollTo(item.index);
    QTest::mouseClick(item.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      item.view->visualRect(item.index).center());
}

void typeInto(QLineEdit *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus(Qt::MouseFocusReason);
    // Emptied by key, as a user would do it, so that textEdited is emitted, which setText() does
    // not do.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void pressKey(QWidget *window, int key)
{
    QWidget *target = QApplication::focusWidget();
    // The focus may be nowhere or in another window of the application; the key then goes to
    // `window` itself.
    QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key(key));
}
