// The whole road of a card payment, from the make payment screen to the payment history, against
// the sandbox executable of this build. Skipped when the sandbox has not been built.
#include "billers/bills_profile.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "memory_search.h"
#include "models/payment_history.h"
#include "models/payment_outcome.h"
#include "payments/enter_amount_card.h"
#include "payments/make_payment.h"
#include "payments/stripe_checkout.h"
#include "platform/main_window.h"
#include "sandbox_process.h"
#include "test_support.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"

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
#include <QTcpServer>
#include <QTest>

#include <memory>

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

// The first bill of the demo profile, signed in, and the card checkout for it with $12.34 entered.
struct OpenCheckout {
    std::unique_ptr<MainWindow> window;
    Navigator *navigator = nullptr;
    QPointer<StripeCheckout> page;
    QString billerName;
};

bool signIn(ServiceClient &client)
{
    const Task<ServiceReply> login =
        client.post("login/", {{"username", "demo@orvotally.test"}, {"password", "Demo-pass1"}}, TokenRule::None);
    if (!waitFor(login) || login.result().isFailed() || login.result().value().status != 200)
        return false;
    return waitFor(SessionStore::setUserToken(
        QJsonDocument::fromJson(login.result().value().body).object().value("token").toString()));
}

// `payingThrough` sends the payment; it may be another client than `reading`, which reads the profile.
OpenCheckout openCheckout(ServiceClient &reading, ServiceClient &payingThrough)
{
    OpenCheckout open;
    const Task<ServiceReply> profile = reading.get("bill-profile/", TokenRule::Stored);
    if (!waitFor(profile) || profile.result().isFailed())
        return open;
    const QJsonObject biller = QJsonDocument::fromJson(profile.result().value().body).array().first().toObject();
    open.billerName = biller.value("biller_name").toString();

    open.window = std::make_unique<MainWindow>(AppSettings::current());
    open.window->present();
    open.navigator = open.window->navigator();
    open.navigator->push(new QLabel("bill profile"));
    auto *page = new MakePayment(&payingThrough, open.billerName, qint64(biller.value("biller_id").toDouble()),
                                 biller.value("biller_logo_url").toString(), biller.value("biller_category").toString(),
                                 biller.value("billing_account_number").toString());
    open.navigator->push(page);
    QTest::keyClicks(page->firstNameField(), "Jane");
    QTest::keyClicks(page->lastNameField(), "Doe");
    page->methodField()->setCurrentText("Card");
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    auto *route = qobject_cast<PopupCardRoute *>(open.navigator->top());
    if (!route)
        return open;
    auto *card = qobject_cast<EnterAmountCard *>(route->card());
    QTest::keyClicks(card->amountField(), "12.34");
    QTest::mouseClick(card->actionButton(), Qt::LeftButton);
    open.page = qobject_cast<StripeCheckout *>(open.navigator->top());
    return open;
}

void payWith(StripeCheckout *checkout, const QString &number)
{
    const QString expiry = "12" + QString::number(QDate::currentDate().year() % 100 + 2);
    checkout->form()->numberField()->clear();
    checkout->form()->expiryField()->clear();
    checkout->form()->cvvField()->clear();
    QTest::keyClicks(checkout->form()->numberField(), number);
    QTest::keyClicks(checkout->form()->expiryField(), expiry);
    QTest::keyClicks(checkout->form()->cvvField(), "123");
    QTest::mouseClick(checkout->payButton(), Qt::LeftButton);
}

// A card number given with each digit one higher, so that the test itself keeps no copy of it.
QString cardNumberFromPlusOne(const char *plusOne)
{
    QString number;
    for (const char *digit = plusOne; *digit; ++digit)
        number += QChar(*digit - 1);
    return number;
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
        QVERIFY(signIn(client));
        OpenCheckout open = openCheckout(client, client);
        QVERIFY(open.page);
        Navigator *navigator = open.navigator;

        payWith(open.page, "4000000000000002");
        QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(navigator), QString("Payment unsuccessful, please try again!"), 10000);
        saveShot(open.window.get(), "sandbox_declined");
        navigator->escape();
        QTRY_VERIFY(shownVerdict(navigator).isEmpty());
        QCOMPARE(navigator->top(), open.page.data());

        payWith(open.page, "4242 4242 4242 4242");
        QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(navigator), open.billerName + " Payment Successful", 10000);
        saveShot(open.window.get(), "sandbox_paid");
        navigator->escape();
        QTRY_VERIFY(qobject_cast<BillsProfile *>(navigator->top()));

        const Task<QList<PaymentHistory>> history = getPaymentHistory(&client, this);
        QVERIFY(waitFor(history, 10000));
        const auto payments = history.result().value();
        QVERIFY(std::any_of(payments.begin(), payments.end(), [&](const PaymentHistory &p) {
            return p.biller == open.billerName && p.paid_amount == "12.34"
                   && p.date_paid == QDate::currentDate().toString(Qt::ISODate);
        }));
    }

    // Once a charge has its outcome, no copy of the card number is left in the memory of the
    // process in the form it was sent in, live or freed. After a success or an unknown outcome the
    // form is wiped too, so no copy is left in the form the fields kept it in either.
    void noCopyOfTheCardIsLeftOnceTheChargeIsOver_data()
    {
        QTest::addColumn<QByteArray>("numberPlusOne");
        QTest::addColumn<bool>("serviceAnswers");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("formKeepsTheCard");
        QTest::newRow("declined") << QByteArray("511111111111:::6") << true
                                  << QString("Payment unsuccessful, please try again!") << true;
        QTest::newRow("paid") << QByteArray("5353535353535353") << true << QString(" Payment Successful") << false;
        QTest::newRow("unknown") << QByteArray("5666666666666666") << false << paymentNotConfirmed() << false;
    }

    void noCopyOfTheCardIsLeftOnceTheChargeIsOver()
    {
        QFETCH(QByteArray, numberPlusOne);
        QFETCH(bool, serviceAnswers);
        QFETCH(QString, verdict);
        QFETCH(bool, formKeepsTheCard);

        // A service that takes the connection and never reads nor answers: the kernel holds what
        // is sent, so the only copies in this process are the client's.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        silent.pauseAccepting();
        QUrl silentBase = m_base;
        silentBase.setPort(silent.serverPort());

        ScratchStore store;
        ServiceClient reading(m_base);
        ServiceClient paying(serviceAnswers ? m_base : silentBase, 2000);
        QVERIFY(signIn(reading));
        OpenCheckout open = openCheckout(reading, paying);
        QVERIFY(open.page);
        if (verdict.startsWith(' '))
            verdict.prepend(open.billerName);

        payWith(open.page, cardNumberFromPlusOne(numberPlusOne));
        QTRY_COMPARE_WITH_TIMEOUT(shownVerdict(open.navigator), verdict, 10000);
        QTRY_VERIFY2(placesHoldingSecret(numberPlusOne).isEmpty(),
                     qPrintable("as sent, in " + placesHoldingSecret(numberPlusOne).join(", ")));
        if (!formKeepsTheCard) {
            const QByteArray typedPlusOne = plusOneUtf16(cardNumberFromPlusOne(numberPlusOne));
            QVERIFY2(placesHoldingSecret(typedPlusOne).isEmpty(),
                     qPrintable("as typed, in " + placesHoldingSecret(typedPlusOne).join(", ")));
        }
    }
};

QTEST_MAIN(tst_card_payment_sandbox)
#include "tst_card_payment_sandbox.moc"
