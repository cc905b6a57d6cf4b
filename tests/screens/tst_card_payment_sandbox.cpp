// The whole road of a card payment, from the make payment screen to the payment history, against
// the sandbox executable of this build. Skipped when the sandbox has not been built.
#include "billers/bills_profile.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "models/payment_history.h"
#include "payments/enter_amount_card.h"
#include "payments/make_payment.h"
#include "payments/stripe_checkout.h"
#include "platform/main_window.h"
#include "sandbox_process.h"
#include "test_support.h"
#include "toolkit/hero_dialog_route.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

QString shownVerdict(Navigator *navigator)
{
    for (QWidget *overlay : navigator->overlays()) {
        if (auto *label = overlay ? overlay->findChild<QLabel *>("verdictMessage") : nullptr;
            label && overlay->isVisible())
            return label->text();
    }
    return {};
}

} // namespace

class tst_card_payment_sandbox : public QObject {
    Q_OBJECT
    SandboxProcess m_sandbox;
    QUrl m_base;

private slots:
    void initTestCase()
    {
        if (!SandboxProcess::available())
            QSKIP("the sandbox is not built");
        const QString error = m_sandbox.start({"--auto-verify"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_base = m_sandbox.baseUrl();
    }

    void payABillByCardThenFailWithADeclinedCard()
    {
        ScratchStore store;
        ServiceClient client(m_base);
        const Task<ServiceReply> login =
            client.post("login/", {{"username", "demo@orvotally.test"}, {"password", "Demo-pass1"}}, TokenRule::None);
        QVERIFY(waitFor(login));
        QCOMPARE(login.result().value().status, 200);
        waitFor(UserSimplePreferences::setUserToken(
            QJsonDocument::fromJson(login.result().value().body).object().value("token").toString()));
        const Task<ServiceReply> profile = client.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(profile));
        const QJsonObject biller = QJsonDocument::fromJson(profile.result().value().body).array().first().toObject();
        const QString billerName = biller.value("biller_name").toString();

        MainWindow window(AppSettings::current());
        window.present();
        Navigator *navigator = window.navigator();
        navigator->push(new QLabel("bill profile"));
        auto *page =
            new MakePayment(&client, billerName, qint64(biller.value("biller_id").toDouble()),
                            biller.value("biller_logo_url").toString(), biller.value("biller_category").toString(),
                            biller.value("billing_account_number").toString());
        navigator->push(page);
        QTest::keyClicks(page->firstNameField(), "Jane");
        QTest::keyClicks(page->lastNameField(), "Doe");
        page->methodField()->setCurrentText("Card");
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        auto *route = qobject_cast<HeroDialogRoute *>(navigator->top());
        QVERIFY(route);
        auto *card = qobject_cast<EnterAmountCard *>(route->card());
        QTest::keyClicks(card->amountField(), "12.34");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        QPointer<StripeCheckout> checkout = qobject_cast<StripeCheckout *>(navigator->top());
        QVERIFY(checkout);

        const QString expiry = "12" + QString::number(QDate::currentDate().year() % 100 + 2);
        const auto payWith = [&](const QString &number) {
            checkout->form()->numberField()->clear();
            checkout->form()->expiryField()->clear();
            checkout->form()->cvvField()->clear();
            QTest::keyClicks(checkout->form()->numberField(), number);
            QTest::keyClicks(checkout->form()->expiryField(), expiry);
            QTest::keyClicks(checkout->form()->cvvField(), "123");
            QTest::mouseClick(checkout->payButton(), Qt::LeftButton);
        };

        payWith("4000000000000002");
        QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(navigator), QString("Payment unsuccessful, please try again!"), 10000);
        saveShot(&window, "sandbox_declined");
        navigator->escape();
        QTRY_VERIFY(shownVerdict(navigator).isEmpty());
        QCOMPARE(navigator->top(), checkout.data());

        payWith("4242 4242 4242 4242");
        QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(navigator), billerName + " Payment Successful", 10000);
        saveShot(&window, "sandbox_paid");
        navigator->escape();
        QTRY_VERIFY(qobject_cast<BillsProfile *>(navigator->top()));

        const Task<QList<PaymentHistory>> history = getPaymentHistory(&client, this);
        QVERIFY(waitFor(history, 10000));
        const auto payments = history.result().value();
        QVERIFY(std::any_of(payments.begin(), payments.end(), [&](const PaymentHistory &p) {
            return p.biller == billerName && p.paid_amount == "12.34"
                   && p.date_paid == QDate::currentDate().toString(Qt::ISODate);
        }));
    }
};

QTEST_MAIN(tst_card_payment_sandbox)
#include "tst_card_payment_sandbox.moc"
