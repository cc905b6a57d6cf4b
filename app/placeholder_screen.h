#pragma once

#include <QWidget>

class ServiceClient;

// Stands in for a screen that is not built yet: it names itself and offers the way back.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString &name, ServiceClient *client, QWidget *parent = nullptr);

protected:
    ServiceClient *m_client;
};
