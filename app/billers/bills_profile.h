#pragma once

#include "core/async_result.h"
#include "models/bill_order.h"
#include "models/billers.h"

#include <QList>
#include <QSet>
#include <QWidget>

class DropDownField;
class FetchArea;
class LazyList;
class QLabel;
class QToolButton;
class ServiceClient;
class BillerDeletion;

// The user's bill profile: one row per biller, from which each biller is edited, paid or
// deleted, and new billers are added. Its list is fetched every time the screen is built.
class BillsProfile : public QWidget {
    Q_OBJECT
public:
    explicit BillsProfile(ServiceClient *client, QWidget *parent = nullptr);

    // The rows' column widths, shared by the header row and every row.
    static constexpr int billerWidth = 180;
    static constexpr int categoryWidth = 180;
    static constexpr int nextDueWidth = 140;
    static constexpr int gapWidth = 10;
    static constexpr int payWidth = 40;
    static constexpr int deleteWidth = 20;
    static constexpr int rowHeight = 96;

    // The billers as listed, in the order chosen.
    const QList<BillerRecord> &shownList() const { return m_shown; }

private:
    QWidget *buildBody();
    QWidget *buildHeader();
    QWidget *buildPanel();
    QWidget *buildOrderChoice();
    void showInOrder(BillOrder order);
    QWidget *buildList(const QList<BillerRecord> &billers);
    QWidget *buildRow(int index);
    void refreshTotal();
    void openEditor(const BillerRecord &entry);
    void askToRemove(const BillerRecord &entry);
    void removeBiller(const BillerRecord &entry);
    QToolButton *buildBin(const BillerRecord &entry);

    ServiceClient *m_client;
    BillerDeletion *m_deleteBillers;
    QList<BillerRecord> m_received; // as the service listed them, less the billers removed since
    QList<BillerRecord> m_shown;
    QSet<qint64> m_removing; // billers whose delete is sent and not yet answered
    QLabel *m_total = nullptr;
    FetchArea *m_area = nullptr;
    LazyList *m_list = nullptr;
    DropDownField *m_order = nullptr;
};
