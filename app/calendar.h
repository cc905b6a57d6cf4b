/*
 * Supplies the calendarBills screen as a bare placeholder; CalendarBills, capitalised, is a
 * separate class.
 */
#pragma once

#include "placeholder_screen.h"

class calendarBills : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit calendarBills(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("calendarBills"), client, parent) {}
};
