#pragma once

#include <QWidget>

class QLabel;

// Says, while the store cannot keep the sign-in token between runs, where and why, and the
// command that makes the store folder the user's only, as text to select and copy. Takes no room
// otherwise: it shows and hides itself as the store's keeping changes.
class TokenNotKeptWarning : public QWidget {
    Q_OBJECT
public:
    explicit TokenNotKeptWarning(QWidget *parent = nullptr);

    QLabel *reason() const { return m_reason; }
    QLabel *command() const { return m_command; }

private:
    void refresh();

    QLabel *m_reason;
    QLabel *m_command;
};
