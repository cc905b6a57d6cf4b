// The parts the client loads on first use, as the client meets them: this program is built twice,
// once beside the plug-in (the parts load and work) and once where there is none (every part
// says in words that it is missing, and nothing crashes). Neither links the parts in.
#include "core/on_demand.h"
#include "platform/link_receiver.h"
#include "test_support.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QTest>

class tst_on_demand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_store.emplace(); }

    void bankLinkListener()
    {
        QString error;
        auto *maker = OnDemand::part<LinkReceiverMaker>(&error);
        QCOMPARE(maker != nullptr, kBesideThePlugin);
        // Pointer and error must agree: a maker with no error, or null with some text.
        QCOMPARE(error.isEmpty(), kBesideThePlugin);
        if (maker) {
            QObject owner;
            LinkReceiver *receiver = maker->makeLinkReceiver(&owner);
            QVERIFY(receiver->beginAttempt().toString().startsWith(QLatin1String("http://127.0.0.1:")));
        }
    }

private:
#ifdef ORVO_BESIDE_THE_PLUGIN
    // A constant, not #ifdef in the slots, so both branches compile in either build.
    static constexpr bool kBesideThePlugin = true;
#else
    static constexpr bool kBesideThePlugin = false;
#endif
    std::optional<ScratchStore> m_store;
};

// The chart is a widget, so a guiless main would not do.
QTEST_MAIN(tst_on_demand)
#include "tst_on_demand.moc"
