#pragma once

#include "accounts/warning_status.h"

#include <QWidget>

class QLabel;

// Says, while the store cannot keep the sign-in token between runs, where and why, and the
// command that makes the store folder the user's only, as text to select and copy. Takes no room
// otherwise. Two warning lines, shown and hidden by one WarningStatus that follows the store.
class TokenNotKeptWarning : public QWidget {
    Q_OBJECT
public:
    explicit TokenNotKeptWarning(QWidget *parent = nullptr);

    QLabel *reason() const { return m_reason; }
    QLabel *command() const { return m_command; }
    const WarningStatus &status() const { return m_status; }

private:
    void refresh();

    WarningStatus m_status;
    QLabel *m_reason;
    QLabel *m_command;
};
