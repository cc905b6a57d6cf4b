/*
 * Turns the store's record of a token it could not keep into two lines, a reason and a chmod
 * command, and hides the widget when there is no such record. The store's changed signal runs
 * refresh, which asks the store afresh each time instead of relying on an earlier answer.
 */
#include "accounts/token_not_kept_warning.h"

#include "core/session_store.h"
#include "toolkit/app_style.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The path as a shell reads it back: as it is when nothing in it is special, else in single quotes.
QString shellQuoted(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_/.,:@%+=-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    // Within single quotes a shell takes everything literally except the quote itself, so each one
    // closes the quoting, adds an escaped quote and opens it again: /data/it's becomes
    // '/data/it'\''s'.
    return QLatin1Char('\'') + QString(path).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

QString reasonFor(const TokenNotKept &notKept)
{
    const QString folder = QDir::toNativeSeparators(notKept.folder);
    if (notKept.keychainSwitchedOff)
        return QCoreApplication::translate(
                   "TokenNotKeptWarning",
                   "You will have to sign in at every start. Orvotally does not save your sign-in in the folder %1, "
                   "because other users can read or write it, and Orvotally was started without the keychain. Make "
                   "the folder yours only with this command, then start Orvotally again:")
            .arg(folder);
    return QCoreApplication::translate(
               "TokenNotKeptWarning",
               "You will have to sign in at every start. Orvotally does not save your sign-in in the folder %1, "
               "because other users can read or write it, and no keychain answered to keep it instead. Make the "
               "folder yours only with this command, then start Orvotally again:")
        .arg(folder);
}

// A warning line the keyboard reaches and whose text can be selected and copied.
QLabel *selectableLine()
{
    QLabel *line = styledLabel(QString(), TextSize::footnote, QFont::Normal, Colour::danger);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags: QLabel sets a focus policy along with them, which for
    // selectable text is click focus only, and Tab would pass the line by.
    line->setFocusPolicy(Qt::StrongFocus);
    // The ring takes its room at all times, so that the focus moves no text.
    setLook(line, "focusableText");
    line->setIndent(0); // a label with a frame would otherwise set its text in
    return line;
}

} // namespace

TokenNotKeptWarning::TokenNotKeptWarning(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tokenNotKeptWarning"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_reason = selectableLine();
    m_reason->setObjectName(QStringLiteral("tokenNotKeptReason"));
    layout->addWidget(m_reason);
    m_command = selectableLine();
    m_command->setObjectName(QStringLiteral("tokenNotKeptCommand"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(TextSize::footnote);
    m_command->setFont(fixed);
    m_command->setAccessibleDescription(tr("The command that makes the folder yours only"));
    layout->addWidget(m_command);

    connect(SessionStore::tokenKeeping(), &TokenKeeping::changed, this, &TokenNotKeptWarning::refresh);
    hide();
    // The signal tells only of later changes, so this call picks up a token that is already not
    // kept.
    refresh();
}

void TokenNotKeptWarning::refresh()
{
    const std::optional<TokenNotKept> notKept = SessionStore::tokenNotKept();
    if (notKept) {
        const QString reason = reasonFor(*notKept);
        // Mode 700 leaves the owner full access and everyone else none. A folder /home/me/my data
        // gives chmod 700 '/home/me/my data'.
        const QString command = QStringLiteral("chmod 700 ") + shellQuoted(QDir::toNativeSeparators(notKept->folder));
        m_reason->setText(reason);
        m_reason->setAccessibleName(reason);
        m_command->setText(command);
        m_command->setAccessibleName(command);
    }
    // Comes after the texts, so the widget never appears with those of an earlier warning; while
    // hidden it keeps the last ones.
    setVisible(notKept.has_value());
}
