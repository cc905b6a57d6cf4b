#pragma once

#include <QProcess>
#include <QString>
#include <QUrl>

// The sandbox executable as a child process on a database file made beforehand (bench/seed), on
// a free port. Unlike the end-to-end tests' sandbox it keeps nothing in memory only: the seeded
// account must be read from the file.
class SeededSandbox {
public:
    SeededSandbox() = default;
    ~SeededSandbox();
    SeededSandbox(const SeededSandbox &) = delete;
    SeededSandbox &operator=(const SeededSandbox &) = delete;

    // Empty when the sandbox listens; otherwise why it does not.
    QString start(const QString &executable, const QString &database);
    const QUrl &baseUrl() const { return m_base; }
    // The sandbox's peak resident memory so far, in MB (10^6 bytes); -1 when it cannot be read.
    double peakMb() const;

private:
    QProcess m_process;
    QUrl m_base;
};
