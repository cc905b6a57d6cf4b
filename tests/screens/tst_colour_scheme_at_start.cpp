// The client as started (startClient) follows the desktop's light and dark while it runs. Nothing
// in this process touches D-Bus before the client does: the portal runs in a process of its own
// (stand_in_portal_process), so the client's subscription gets no help from types that a test
// would have registered first.

#include "client_start.h"
#include "core/app_settings.h"
#include "platform/colour_scheme_follower.h"
#include "platform/main_window.h"
#include "private_bus.h"
#include "test_support.h"
#include "toolkit/app_style.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The stand-in portal's process, with a line of what it printed at a time.
class PortalProcess {
public:
    ~PortalProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished())
            m_process.kill();
    }

    bool start()
    {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(STAND_IN_PORTAL_PROCESS), {});
        return m_process.waitForStarted() && waitForLine("ready");
    }

    // Waits for the line, spinning the event loop meanwhile (the client answers on it).
    bool waitForLine(const QByteArray &line)
    {
        return QTest::qWaitFor(
            [&] {
                while (m_process.canReadLine()) {
                    if (m_process.readLine().trimmed() == line)
                        return true;
                }
                return false;
            },
            20'000);
    }

    void setValue(uint value) { m_process.write(QByteArray::number(value) + '\n'); }

private:
    QProcess m_process;
};

QColor windowColour(Theme::Scheme scheme)
{
    return applicationPalette(scheme).color(QPalette::Window);
}

} // namespace

class tst_colour_scheme_at_start : public QObject {
    Q_OBJECT
private slots:
    void followsTheDesktopWhileRunning()
    {
        PrivateSessionBus bus;
        QString error;
        QVERIFY2(!bus.start(&error).isEmpty(), qPrintable(error));
        PortalProcess portal;
        QVERIFY(portal.start());

        ScratchStore store;
        AppSettings settings = AppSettings::buildDefaults();
        settings.storeDir = store.dir.path();
        settings.useKeychain = false;
        settings.serviceBaseUrl = refusingServiceUrl();
        const std::unique_ptr<MainWindow> window = startClient(settings);
        // The client asks the portal once it has subscribed to its signals, on the same connection,
        // so by this answer the bus routes the portal's signals to it.
        QVERIFY(portal.waitForLine("read"));
        QTRY_COMPARE(window->palette().color(QPalette::Window), windowColour(Theme::Scheme::Light));

        portal.setValue(1);
        QTRY_COMPARE(window->palette().color(QPalette::Window), windowColour(Theme::Scheme::Dark));
        QCOMPARE(Theme::scheme(), Theme::Scheme::Dark);
        portal.setValue(2);
        QTRY_COMPARE(window->palette().color(QPalette::Window), windowColour(Theme::Scheme::Light));
    }
};

QTEST_MAIN(tst_colour_scheme_at_start)
#include "tst_colour_scheme_at_start.moc"
