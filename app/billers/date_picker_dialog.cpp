/*
 * Builds a calendar dialog in a modal layer and reports the chosen date through a callback. OK and
 * the calendar's own activation share one way out, which closes the layer before calling back,
 * while Cancel closes it without a call.
 */
#include "billers/date_picker_dialog.h"

#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DatePickerDialog {

namespace {

QPushButton *textButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    setLook(button, "textButton");
    return button;
}

} // namespace

ModalLayer *show(QWidget *from, QDate initial, QDate first, QDate last, std::function<void(QDate)> picked)
{
    auto *body = new QWidget;
    body->setAccessibleName(QObject::tr("Select date"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QObject::tr("Select date"), TextSize::body, QFont::DemiBold, Colour::secondaryText));

    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setAccessibleName(QObject::tr("Calendar"));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setDateRange(first, last);
    // qBound() needs `first` to be no later than `last`; an initial date outside them moves to the
    // nearer end.
    calendar->setSelectedDate(qBound(first, initial, last));
    calendar->setMinimumSize(340, 260);
    layout->addWidget(calendar);

    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = textButton(QObject::tr("Cancel"));
    auto *ok = textButton(QObject::tr("OK"));
    row->addWidget(cancel);
    row->addWidget(ok);
    layout->addLayout(row);

    ModalLayer *layer = Dialogs::showTapOutside(from, body);
    layer->setObjectName(QStringLiteral("datePicker"));
    // The layer is hidden at once but deleted later, because this runs inside a signal from one of
    // the dialog's own controls. `picked` comes last, so the caller acts with the dialog already
    // out of sight.
    auto confirm = [layer, picked](QDate date) {
        layer->hide();
        layer->deleteLater();
        if (picked && date.isValid())
            picked(date);
    };
    // The layer is the context, so the connection ends with it.
    QObject::connect(ok, &QPushButton::clicked, layer, [confirm, calendar] { confirm(calendar->selectedDate()); });
    QObject::connect(calendar, &QCalendarWidget::activated, layer, confirm);
    QObject::connect(cancel, &QPushButton::clicked, layer, [layer] {
        layer->hide();
        layer->deleteLater();
    });
    // Given once the dialog is up, so the keys work in the calendar straight away.
    calendar->setFocus(Qt::PopupFocusReason);
    return layer;
}

} // namespace DatePickerDialog
