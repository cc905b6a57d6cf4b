/*
 * Lets the user take a text elsewhere by three routes: a button, a context menu action with a
 * shortcut, and a dialog that shows an address nothing could open. All three end in copy(), which
 * fills the clipboard first and then confirms with a toast shown from the widget it is given. That
 * widget must therefore still exist when the copy happens, which matters most for the dialog, as
 * it is answered later.
 */
#include "toolkit/copyable_address.h"

#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/toast.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCopiedMs = 2000;

} // namespace

namespace CopyableAddress {

void copy(QWidget *from, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    Toast::show(from, QCoreApplication::translate("CopyableAddress", "Copied"), kCopiedMs);
}

QToolButton *copyButton(const QString &text, const QString &accessibleName)
{
    auto *button = new QToolButton;
    button->setText(QCoreApplication::translate("CopyableAddress", "Copy"));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    setLook(button, "copyButton");
    // The text is captured by value, so the button goes on copying the string it was made with.
    // Having the button as context ends the connection with it.
    QObject::connect(button, &QToolButton::clicked, button, [button, text] { copy(button, text); });
    return button;
}

void addCopyAction(QWidget *widget, const QString &text)
{
    auto *action = new QAction(QCoreApplication::translate("CopyableAddress", "Copy"), widget);
    action->setShortcut(QKeySequence::Copy);
    // The shortcut acts only while this very widget has the focus, so several widgets on one page
    // can each have a copy action without their shortcuts becoming ambiguous.
    action->setShortcutContext(Qt::WidgetShortcut);
    widget->addAction(action);
    // With this policy Qt builds the context menu from the widget's own actions, so no menu has to
    // be made here.
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, widget, [widget, text] { copy(widget, text); });
}

ModalLayer *showUnopened(QWidget *from, const QString &problem, const QString &address)
{
    auto *content = new QWidget;
    // Has to be set before showWithButtons(), which reads it from the content to name the dialog.
    content->setAccessibleName(problem);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QLabel *said = styledLabel(problem, TextSize::body, QFont::Medium, Colour::text);
    said->setObjectName(QStringLiteral("unopenedProblem"));
    said->setWordWrap(true);
    column->addWidget(said);
    QLabel *hint = styledLabel(QCoreApplication::translate("CopyableAddress", "Copy the address and open it yourself:"),
                               TextSize::subhead, QFont::Normal, Colour::secondaryText);
    column->addWidget(hint);
    // A read-only field: the address can be selected whole, or in part, and copied by hand too.
    auto *field = new QLineEdit(address);
    field->setObjectName(QStringLiteral("unopenedAddress"));
    field->setReadOnly(true);
    field->setAccessibleName(QCoreApplication::translate("CopyableAddress", "Address"));
    field->setMinimumWidth(360);
    column->addWidget(field);

    // The page may be destroyed while the dialog is open; the guarded pointer then turns null and
    // the handler copies nothing.
    QPointer<QWidget> page = from;
    ModalLayer *dialog = Dialogs::showWithButtons(
        from, content,
        {QCoreApplication::translate("CopyableAddress", "Close"),
         QCoreApplication::translate("CopyableAddress", "Copy address")},
        [page, address](int chosen) {
            // Answers are positions in the button list: 1 is "Copy address", while "Close" and a
            // dismissal both give 0. The last argument, also 1, puts the first focus on "Copy
            // address".
            if (chosen == 1 && page)
                copy(page, address);
        },
        1);
    // The focus passed through the field on its way to the button, which left a long address
    // scrolled to its end: it is shown from its beginning.
    field->deselect();
    field->setCursorPosition(0);
    return dialog;
}

} // namespace CopyableAddress
