/*
 * Assembles modal dialogs from a body widget, a rounded card and a layer that covers the page.
 * Each public function builds its body and ends in present(), directly or through another of them,
 * and gets back the layer, already on show. None of them waits for an answer: the call returns at
 * once and a choice arrives later through the callback. A body's accessible name becomes the
 * dialog's, so it has to be set before the body is handed on.
 */
#include "toolkit/dialogs.h"

#include "toolkit/app_style.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/spinner.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wraps the body in a card and the card in a layer, each taking over the one before. The layer
// goes over the pages of the navigator found from `from`; where there is none, it is shown by
// itself, without a parent, as a window of its own.
ModalLayer *present(QWidget *from, QWidget *body, bool dismissible, const QString &accessibleName)
{
    auto *card = new RoundedPanel(Colour::surface, 8);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(body);
    auto *layer = new ModalLayer;
    layer->setObjectName(QStringLiteral("dialog"));
    layer->setAccessibleName(accessibleName);
    layer->setDismissible(dismissible);
    layer->setCard(card);
    if (Navigator *navigator = Navigator::of(from))
        navigator->addOverlay(layer);
    else
        layer->show();
    return layer;
}

QLabel *wrappedLabel(const QString &text)
{
    auto *label = plainLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(pixelFont(TextSize::body));
    setTone(label, Colour::text);
    return label;
}

} // namespace

namespace Dialogs {

ModalLayer *showTapOutside(QWidget *from, QWidget *content)
{
    return present(from, content, true, content->accessibleName());
}

ModalLayer *showMessage(QWidget *from, Icons::Kind icon, Colour tone, const QString &message)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new IconLabel(icon, tone, 56));
    layout->addWidget(wrappedLabel(message));
    // showTapOutside() takes the dialog's name from here, so this comes before the call.
    body->setAccessibleName(message);
    body->setMinimumWidth(260);
    return showTapOutside(from, body);
}

ModalLayer *showChoice(QWidget *from, const QString &title, const QStringList &buttons, std::function<void(int)> chosen,
                       int focused)
{
    auto *titleLabel = plainLabel(title);
    titleLabel->setWordWrap(true);
    titleLabel->setFont(pixelFont(TextSize::title));
    setTone(titleLabel, Colour::text);
    // showWithButtons() reads the name from its content, which here is the title label itself.
    titleLabel->setAccessibleName(title);
    return showWithButtons(from, titleLabel, buttons, std::move(chosen), focused);
}

// Puts a row of buttons under the content and reports the answer as a position in `buttons`. A
// dismissal reports 0, so the answer that changes nothing belongs first in the list.
ModalLayer *showWithButtons(QWidget *from, QWidget *content, const QStringList &buttons,
                            std::function<void(int)> chosen, int focused)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(content);
    auto *row = new QHBoxLayout;
    // The stretch comes before the buttons and pushes them to the right end of the row.
    row->addStretch();
    layout->addLayout(row);
    body->setMinimumWidth(400);

    QList<QPushButton *> created;
    for (const QString &text : buttons) {
        auto *button = new QPushButton(text);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true); // Enter presses it, as in a dialog window
        setLook(button, "textButton");
        row->addWidget(button);
        created << button;
    }
    ModalLayer *layer = present(from, body, false, content->accessibleName());
    for (int i = 0; i < created.size(); ++i) {
        // The layer is hidden before the callback runs, so whatever that opens does not appear
        // beneath this dialog. Deletion is deferred because the clicked button, a child of the
        // layer, is still delivering its signal. Each handler keeps its own `i`: with two buttons,
        // the second reports 1.
        QObject::connect(created[i], &QPushButton::clicked, layer, [layer, chosen, i] {
            layer->hide();
            layer->deleteLater();
            if (chosen)
                chosen(i);
        });
    }
    // Escape answers the first (the cautious) button rather than leaving the question open.
    layer->setDismissible(true);
    QObject::connect(layer, &ModalLayer::dismissed, layer, [chosen] {
        if (chosen)
            chosen(0);
    });
    // An index outside the list, such as -1, or 2 for two buttons, leaves the focus on the layer
    // instead of a button.
    if (focused >= 0 && focused < created.size())
        created[focused]->setFocus(Qt::OtherFocusReason);
    else
        layer->setFocus();
    return layer;
}

// Shows a spinner beside the text in a layer that is not dismissible and has no buttons. Nothing
// here ends it, so the caller keeps the returned layer and closes it when the work is over.
ModalLayer *showProgress(QWidget *from, const QString &text)
{
    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new Spinner);
    layout->addWidget(styledLabel(text, TextSize::body, QFont::Normal, Colour::text));
    body->setAccessibleName(text);
    return present(from, body, false, text);
}

} // namespace Dialogs
