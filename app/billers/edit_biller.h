#pragma once

#include "core/async_result.h"
#include "models/biller_details.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class CountedField;
class FetchArea;
class FieldMessage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class ServiceClient;

// The editor of one biller's payment details: due date, account number, frequency, automatic
// payments and e-mail reminders, saved together with "Save".
class EditBiller : public QWidget {
    Q_OBJECT
public:
    EditBiller(qint64 biller_id, const QString &biller_name, ServiceClient *client, QWidget *parent = nullptr);

    // The billing frequencies as they are stored; the field shows each in the language of the screen.
    static const QStringList &frequencyChoices();
    static constexpr int accountMaxLength = 20;

    // The first and last selectable dates of the picker, and the date it opens on for a stored
    // due date text.
    static QDate firstSelectableDate(QDate today);
    static QDate lastSelectableDate(QDate today);
    static QDate initialPickerDate(const QString &dueDate, QDate today);

private:
    QWidget *buildForm(const BillerDetailsList &details);
    QWidget *buildDueDate();
    QWidget *buildAccountField();
    QWidget *buildFrequency();
    QWidget *buildCheckRow(const QString &title, bool BillerPaymentsDetails::*field);
    void showDueDate();
    void myCalendar(const QString &dueDate);
    void save();

    BillerPaymentsDetails &record() { return m_details.first(); }

    qint64 m_billerId;
    ServiceClient *m_client;
    BillerDetailsList m_details;
    FetchArea *m_area = nullptr;
    QToolButton *m_dueDate = nullptr;
    FieldMessage *m_dateMessage = nullptr;
    CountedField *m_account = nullptr;
};
