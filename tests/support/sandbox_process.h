#pragma once

#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// The sandbox executable of this build as a child process, on a free port, with a fresh in-memory
// database. The tests ask it over HTTP what it stored, as a second client of the same service.
class SandboxProcess {
public:
    SandboxProcess() = default;
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess &) = delete;
    SandboxProcess &operator=(const SandboxProcess &) = delete;

    // Whether the sandbox executable has been built.
    static bool available();
    // Empty when the sandbox listens; otherwise why it does not.
    QString start(const QStringList &options = {});
    const QUrl &baseUrl() const { return m_base; }

    // The verification link printed for `email`, waiting up to `timeoutMs` for it.
    QUrl verificationLink(const QString &email, int timeoutMs = 5000);

    struct Answer {
        int status = 0; // 0: no answer at all
        QJsonDocument json;
    };
    using Fields = QList<QPair<QString, QString>>;
    Answer get(const QString &endpoint, const QString &token);
    Answer post(const QString &endpoint, const Fields &fields, const QString &token = {});
    Answer open(const QUrl &url);
    // Signs in and gives the token ("" when refused).
    QString signIn(const QString &email, const QString &password);

private:
    Answer send(const QUrl &url, const QByteArray &method, const QByteArray &body, const QString &token);
    void readOutput();

    QProcess m_process;
    QUrl m_base;
    QStringList m_lines;
    QNetworkAccessManager m_network;
};
