#include "e2e_harness.h"

#include "client_start.h"
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>

#include <functional>

// ---- SandboxProcess

SandboxProcess::~SandboxProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QString SandboxProcess::start(const QStringList &options)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(ORVO_SANDBOX_EXECUTABLE), QStringList{"--memory", "--port", "0"} + options);
    if (!m_process.waitForStarted(10000))
        return QStringLiteral("the sandbox did not start: ") + m_process.errorString();
    (void)QTest::qWaitFor(
        [this] {
            readOutput();
            return !m_lines.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        10000);
    if (m_lines.isEmpty())
        return QStringLiteral("the sandbox said nothing: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
    static const QString prefix = QStringLiteral("Listening on ");
    if (!m_lines.first().startsWith(prefix))
        return QStringLiteral("unexpected first line: ") + m_lines.first();
    m_base = QUrl(m_lines.first().mid(prefix.size()));
    return m_base.isValid() ? QString() : QStringLiteral("unreadable address: ") + m_lines.first();
}

void SandboxProcess::readOutput()
{
    while (m_process.canReadLine())
        m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
}

QUrl SandboxProcess::verificationLink(const QString &email, int timeoutMs)
{
    const QString prefix = QStringLiteral("Verification link for %1: ").arg(email);
    QUrl link;
    (void)QTest::qWaitFor(
        [&] {
            m_process.waitForReadyRead(0);
            readOutput();
            for (const QString &line : std::as_const(m_lines)) {
                if (line.startsWith(prefix))
                    link = QUrl(line.mid(prefix.size()));
            }
            return link.isValid();
        },
        timeoutMs);
    return link;
}

SandboxProcess::Answer SandboxProcess::send(const QUrl &url, const QByteArray &method, const QByteArray &body,
                                            const QString &token)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(10000);
    if (!token.isEmpty())
        request.setRawHeader("authorization", "Token " + token.toUtf8());
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = method == "POST" ? m_network.post(request, body) : m_network.get(request);
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000);
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.json = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return answer;
}

SandboxProcess::Answer SandboxProcess::get(const QString &endpoint, const QString &token)
{
    return send(QUrl(m_base.toString() + QStringLiteral("/orvo-api/") + endpoint), "GET", {}, token);
}

SandboxProcess::Answer SandboxProcess::post(const QString &endpoint, const Fields &fields, const QString &token)
{
    QByteArrayList form;
    for (const auto &[name, value] : fields)
        form << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return send(QUrl(m_base.toString() + QStringLiteral("/orvo-api/") + endpoint), "POST", form.join('&'), token);
}

SandboxProcess::Answer SandboxProcess::open(const QUrl &url)
{
    return send(url, "GET", {}, {});
}

QString SandboxProcess::signIn(const QString &email, const QString &password)
{
    const Answer answer = post(QStringLiteral("login/"), {{"username", email}, {"password", password}});
    return answer.status == 200 ? answer.json.object().value(QStringLiteral("token")).toString() : QString();
}

// ---- ClientRun

ClientRun::ClientRun(const QUrl &service) : m_service(service) {}

ClientRun::~ClientRun() = default;

void ClientRun::start()
{
    const QStringList arguments{QStringLiteral("orvotally"),
                                QStringLiteral("--service-url"),
                                m_service.toString(),
                                QStringLiteral("--store-dir"),
                                m_store.path(),
                                QStringLiteral("--no-keychain")};
    const AppSettings::Parsed parsed = AppSettings::fromCommandLine(arguments, QProcessEnvironment());
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    m_window = startClient(parsed.settings);
    QObject::connect(m_window->navigator(), &Navigator::routesChanged, m_window.get(), [this] { noteTop(); });
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ClientRun::stop()
{
    m_window.reset();
    // Screens delete what they leave behind later; let that happen before the next window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ClientRun::restart()
{
    stop();
    m_topsSeen.clear();
    start();
}

Navigator *ClientRun::navigator() const
{
    return m_window ? m_window->navigator() : nullptr;
}

QWidget *ClientRun::top() const
{
    return navigator() ? navigator()->top() : nullptr;
}

void ClientRun::noteTop() const
{
    if (QWidget *now = top()) {
        const QString name = QString::fromLatin1(now->metaObject()->className());
        if (m_topsSeen.isEmpty() || m_topsSeen.last() != name)
            m_topsSeen << name;
    }
}

// ---- Acting on the window

namespace {

bool says(const QWidget *widget, const QString &name)
{
    if (widget->accessibleName() == name || widget->objectName() == name)
        return true;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text() == name;
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->placeholderText() == name;
    return false;
}

template <typename W>
W *findVisible(QWidget *root, const std::function<bool(W *)> &wanted)
{
    if (!root)
        return nullptr;
    const auto all = root->findChildren<W *>();
    for (W *widget : all) {
        if (widget->isVisible() && wanted(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

QAbstractButton *findButton(QWidget *root, const QString &name)
{
    return findVisible<QAbstractButton>(root, [&](QAbstractButton *b) { return b->isEnabled() && says(b, name); });
}

QLineEdit *findField(QWidget *root, const QString &name)
{
    return findVisible<QLineEdit>(root, [&](QLineEdit *field) {
        return says(field, name) || (field->parentWidget() && field->parentWidget()->objectName() == name);
    });
}

QComboBox *findChoice(QWidget *root, const QString &name)
{
    return findVisible<QComboBox>(root, [&](QComboBox *choice) { return says(choice, name); });
}

bool showsText(QWidget *root, const QString &text)
{
    return findVisible<QWidget>(root,
                                [&](QWidget *widget) {
                                    if (auto *label = qobject_cast<QLabel *>(widget); label && label->text() == text)
                                        return true;
                                    return widget->accessibleName() == text;
                                })
           != nullptr;
}

QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    findVisible<QLabel>(root, [&](QLabel *label) {
        if (!label->text().isEmpty())
            texts << label->text();
        return false;
    });
    return texts;
}

void click(QWidget *widget)
{
    if (!widget)
        return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void typeInto(QLineEdit *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void pressKey(QWidget *window, int key)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key(key));
}
