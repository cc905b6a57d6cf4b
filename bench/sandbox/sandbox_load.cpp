// Load run against orvotally-sandbox. The sandbox runs in its own process (started here unless
// --url is given); this process signs in as the demo user and runs one mode:
//   steady        N keep-alive connections busy with one endpoint: rate and latency
//   slow-clients  hundreds of clients trickling requests that never end, while fresh
//                 connections time ordinary requests
//   greedy        connections pipelining requests that they never read, while the sandbox's
//                 resident memory is sampled and fresh connections time ordinary requests
//   large-answer  a long answer (the payment history of an account seeded by
//                 bench/seed/seed_db.py, --db) asked for again and again, timed to its last
//                 byte, while small requests time how long they wait behind it
#include "load_modes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load run against orvotally-sandbox."));
    parser.addHelpOption();
    const QCommandLineOption sandboxOption(QStringLiteral("sandbox"), QStringLiteral("Sandbox executable to start."),
                                           QStringLiteral("PATH"), QStringLiteral(SANDBOX_LOAD_DEFAULT_SANDBOX));
    const QCommandLineOption urlOption(QStringLiteral("url"), QStringLiteral("Use a running sandbox instead."),
                                       QStringLiteral("URL"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("steady, slow-clients, greedy or large-answer."),
                                        QStringLiteral("MODE"), QStringLiteral("steady"));
    const QCommandLineOption connectionsOption(QStringLiteral("connections"),
                                               QStringLiteral("steady: parallel connections."), QStringLiteral("N"),
                                               QStringLiteral("8"));
    const QCommandLineOption slowOption(QStringLiteral("slow-clients"),
                                        QStringLiteral("slow-clients: trickling connections."), QStringLiteral("N"),
                                        QStringLiteral("600"));
    const QCommandLineOption greedyOption(QStringLiteral("greedy-clients"),
                                          QStringLiteral("greedy: connections that never read."), QStringLiteral("N"),
                                          QStringLiteral("1"));
    const QCommandLineOption probeOption(
        QStringLiteral("probe-ms"),
        QStringLiteral("slow-clients, greedy, large-answer (default 20): time between probes."), QStringLiteral("MS"),
        QStringLiteral("100"));
    const QCommandLineOption durationOption(QStringLiteral("duration"), QStringLiteral("Measured seconds."),
                                            QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption pathOption(
        QStringLiteral("path"),
        QStringLiteral("Endpoint to ask for (GET); default /orvo-api/bill-profile/, for large-answer "
                       "/orvo-api/get-payment-history/."),
        QStringLiteral("PATH"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("Start the sandbox on this database (a copy is not made) "
                                                     "instead of --memory."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("large-answer: long answers timed."),
                                        QStringLiteral("N"), QStringLiteral("10"));
    parser.addOptions({sandboxOption, urlOption, modeOption, connectionsOption, slowOption, greedyOption, probeOption,
                       durationOption, pathOption, dbOption, runsOption});
    parser.process(app);
    QTextStream out(stdout);

    const QString mode = parser.value(modeOption);
    const bool largeAnswer = mode == QLatin1String("large-answer");
    if (mode != QLatin1String("steady") && mode != QLatin1String("slow-clients") && mode != QLatin1String("greedy")
        && !largeAnswer) {
        out << "sandbox_load: --mode is steady, slow-clients, greedy or large-answer\n";
        return 2;
    }

    load::Run run;
    QProcess sandbox;
    run.base = QUrl(parser.value(urlOption));
    if (!parser.isSet(urlOption)) {
        load::raiseFileLimit(); // the sandbox inherits it: 512 connections and its files
        sandbox.setProgram(parser.value(sandboxOption));
        sandbox.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        sandbox.setArguments(sandbox.arguments()
                             + (parser.isSet(dbOption) ? QStringList{QStringLiteral("--db"), parser.value(dbOption)}
                                                       : QStringList{QStringLiteral("--memory")}));
        sandbox.start();
        if (!sandbox.waitForReadyRead(5000)) {
            out << "sandbox_load: the sandbox did not start\n";
            return 1;
        }
        const QString line = QString::fromUtf8(sandbox.readLine()).trimmed();
        static const QRegularExpression listening(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:\\d+)$"));
        run.base = QUrl(listening.match(line).captured(1));
        run.sandboxPid = sandbox.processId();
    }
    if (!run.base.isValid() || run.base.port() <= 0) {
        out << "sandbox_load: no sandbox address\n";
        return 1;
    }

    const QByteArray login =
        load::post(run.base, QStringLiteral("/orvo-api/login/"), "username=demo%40orvotally.test&password=Demo-pass1");
    run.token = QJsonDocument::fromJson(login).object().value(QStringLiteral("token")).toString().toLatin1();
    if (run.token.isEmpty()) {
        out << "sandbox_load: the demo account could not sign in\n";
        return 1;
    }
    run.path = parser.isSet(pathOption)
                   ? parser.value(pathOption)
                   : QString::fromLatin1(largeAnswer ? "/orvo-api/get-payment-history/" : "/orvo-api/bill-profile/");
    run.runs = std::max(1, parser.value(runsOption).toInt());
    run.seconds = std::max(1, parser.value(durationOption).toInt());
    run.connections = std::max(1, parser.value(connectionsOption).toInt());
    run.slowClients = std::max(1, parser.value(slowOption).toInt());
    run.greedyClients = std::max(1, parser.value(greedyOption).toInt());
    // A long answer takes a few hundred milliseconds: small requests come often enough to meet each.
    run.probeIntervalMs =
        std::max(1, largeAnswer && !parser.isSet(probeOption) ? 20 : parser.value(probeOption).toInt());

    int code = 0;
    if (mode == QLatin1String("steady"))
        code = load::runSteady(run, out);
    else if (largeAnswer)
        code = load::runLargeAnswer(run, out);
    else if (mode == QLatin1String("slow-clients"))
        code = load::runSlowClients(run, out);
    else
        code = load::runGreedy(run, out);
    if (sandbox.state() != QProcess::NotRunning) {
        sandbox.terminate();
        sandbox.waitForFinished(3000);
    }
    return code;
}
