#pragma once

#include "models/history_filter.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The bar over the payment history: a search field, the period (with its first and last day for a
// custom one), the biller, "Clear filters", the count and total of what the list shows, and
// "Export CSV...", with the papers beside it: "Save receipt..." (of the payment selected in the
// list), "Save statement..." and "Print...". It only holds the choices: every change is reported at once
// (criteriaChanged) and the page narrows the list and hands the outcome back (showMatches).
class HistoryFilterBar : public QWidget {
    Q_OBJECT
public:
    // `billers`: the names to choose from, in the order shown after "All billers".
    explicit HistoryFilterBar(const QStringList &billers, QWidget *parent = nullptr);

    HistoryCriteria criteria() const;

    // A named period (not Custom).
    void setPeriod(HistoryPeriod period);
    // A custom period from `first` to `last`, both included.
    void setCustomPeriod(const QDate &first, const QDate &last);
    // Every choice back to showing the whole history.
    void clear();

    // The count and total of the payments the list shows, and what the total leaves out.
    void showMatches(const HistoryMatches &matches);

    QLineEdit *searchField() const { return m_search; }
    QComboBox *periodChoice() const { return m_period; }
    QDateEdit *firstDay() const { return m_from; }
    QDateEdit *lastDay() const { return m_to; }
    QComboBox *billerChoice() const { return m_biller; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *saveReceiptButton() const { return m_saveReceipt; }
    QPushButton *saveStatementButton() const { return m_saveStatement; }
    QPushButton *printButton() const { return m_print; }
    QLabel *summary() const { return m_summary; }
    QLabel *leftOutNote() const { return m_leftOut; }

signals:
    void criteriaChanged();

private:
    void periodPicked();
    void changed();

    QLineEdit *m_search;
    QComboBox *m_period;
    QLabel *m_fromLabel;
    QDateEdit *m_from;
    QLabel *m_toLabel;
    QDateEdit *m_to;
    QComboBox *m_biller;
    QPushButton *m_clear;
    QPushButton *m_export;
    QPushButton *m_saveReceipt;
    QPushButton *m_saveStatement;
    QPushButton *m_print;
    QLabel *m_summary;
    QLabel *m_leftOut;
    HistoryPeriod m_lastPeriod = HistoryPeriod::All;
};
