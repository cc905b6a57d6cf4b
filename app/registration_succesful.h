#pragma once

#include "placeholder_screen.h"

class registrationSuccessful : public PlaceholderScreen {
    Q_OBJECT
public:
    registrationSuccessful(const QString &email, ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("registrationSuccessful"), client, parent), m_email(email) {}

    const QString &email() const { return m_email; }

private:
    QString m_email;
};
