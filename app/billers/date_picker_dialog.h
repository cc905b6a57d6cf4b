#pragma once

#include <QDate>

#include <functional>

class ModalLayer;
class QWidget;

// The date picker dialog: a month calendar limited to the selectable dates, with "Cancel" and
// "OK". Enter or a double click picks the date in focus; Escape, "Cancel" or a tap outside leave
// without a date. The arrow keys, Page Up / Page Down and Home / End move through the calendar.
namespace DatePickerDialog {

// `initial` is brought into [first, last] before it is shown. `picked` is called once, with the
// confirmed date, and never when the dialog is cancelled.
ModalLayer *show(QWidget *from, QDate initial, QDate first, QDate last, std::function<void(QDate)> picked);

} // namespace DatePickerDialog
