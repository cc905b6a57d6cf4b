#pragma once

#include "toolkit/icons.h"
#include "toolkit/theme.h"

#include <QWidget>

#include <functional>

class MainScreenFrame;
class QTabBar;
class QStackedWidget;
class QVBoxLayout;
class ServiceClient;
class PaymentOverviewTab;

// The screen a signed-in user lands on, with the chrome of the main screens ("pay" current) and
// two tabs on the header strip: "Payment Overview" (open first) and "Payment Methods", which
// invites the user to add a bank account or a card.
class Payments : public QWidget {
    Q_OBJECT
public:
    explicit Payments(ServiceClient *client, QWidget *parent = nullptr);

    MainScreenFrame *scaffold() const { return m_scaffold; }
    QTabBar *tabs() const { return m_tabs; }
    PaymentOverviewTab *overview() const { return m_overview; }
    QWidget *methods() const { return m_methods; }
    // The gap between the heading and the cards, and between two cards.
    int methodsSpacing() const;

    // 20 logical pixels on a window at least 745 high, 15 on a lower one.
    static int spacingFor(int windowHeight) { return Theme::sectionSpacing(windowHeight); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildTabStrip();
    QWidget *buildMethods();
    QWidget *methodCard(const QString &title, const QString &count, const QString &action, Icons::Kind icon,
                        const std::function<QWidget *()> &opens);
    void followWindowHeight(int height);

    ServiceClient *m_client;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    PaymentOverviewTab *m_overview;
    QWidget *m_methods = nullptr;
    QVBoxLayout *m_methodsColumn = nullptr;
    MainScreenFrame *m_scaffold;
};
