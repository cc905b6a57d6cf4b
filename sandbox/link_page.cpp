// The stand-in for the bank-linking service's Link page, so that linking runs offline. The client
// opens it in the browser with the sandbox's link token and the loopback address on which it waits
// for the outcome; the page offers "Link account" and "Cancel", each a link to that address.

#include "api.h"
#include "wire_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace sandbox {

namespace {

QString freshId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString encoded(const QJsonObject &object)
{
    return QString::fromLatin1(
        QUrl::toPercentEncoding(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))));
}

// Only the client's own receiver on this machine may get the outcome: a page that sent a public
// token to any address it was given would hand bank access to whoever built the link.
bool isLoopbackReceiver(const QString &address)
{
    static const QRegularExpression shape(
        QStringLiteral("^http://127\\.0\\.0\\.1:([1-9][0-9]{0,4})/[0-9a-f]{8,128}/$"));
    const QRegularExpressionMatch match = shape.match(address);
    return match.hasMatch() && match.captured(1).toInt() <= 65535;
}

QString linkButton(const QString &href, const QString &text, const char *colour)
{
    return QStringLiteral("<a href=\"%1\" style=\"display:inline-block;margin:8px;padding:10px 22px;border-radius:6px;"
                          "text-decoration:none;color:white;background:%2\">%3</a>")
        .arg(href.toHtmlEscaped(), QLatin1String(colour), text.toHtmlEscaped());
}

} // namespace

HttpResponse Api::serveLinkPage(const HttpRequest &request)
{
    if (request.method != "GET")
        return HttpResponse{405, "text/plain", "use GET\n", {{"Allow", "GET"}}};
    FormFields fields;
    if (parseForm(request.rawQuery, &fields) != FormError::None)
        return htmlPage(400, QStringLiteral("<p>The Link address is malformed.</p>"));
    QString token;
    QString redirect;
    for (const auto &[name, value] : fields) {
        if (name == QLatin1String("token"))
            token = value;
        else if (name == QLatin1String("redirect_uri"))
            redirect = value;
    }
    if (!m_linkTokens.contains(token))
        return htmlPage(400, QStringLiteral("<p>This link token was not issued by the sandbox.</p>"));
    if (!isLoopbackReceiver(redirect))
        return htmlPage(400, QStringLiteral("<p>Link reports only to a loopback address of the client.</p>"));

    const QString session = freshId();
    const QJsonObject institution{{"name", "Orvo Sandbox Bank"}, {"institution_id", "ins_sandbox"}};
    const QJsonArray accounts{QJsonObject{{"id", QStringLiteral("acc-") + freshId()},
                                          {"name", "Sandbox Checking"},
                                          {"mask", "0000"},
                                          {"type", "depository"},
                                          {"subtype", "checking"}}};
    const QJsonObject linked{{"institution", institution}, {"accounts", accounts}, {"link_session_id", session}};
    const QJsonObject left{
        {"institution", QJsonValue::Null}, {"status", "choose_institution"}, {"link_session_id", session}};
    const QString connected = redirect + QStringLiteral("connected?public_token=public-sandbox-") + freshId()
                              + QStringLiteral("&metadata=") + encoded(linked);
    const QString exit = redirect + QStringLiteral("exit?error=&metadata=") + encoded(left);

    return htmlPage(200, QStringLiteral("<h2>Orvo Sandbox Bank</h2>"
                                        "<p>This stand-in Link page links a sandbox checking account.</p>")
                             + linkButton(connected, QStringLiteral("Link account"), "#1565c0")
                             + linkButton(exit, QStringLiteral("Cancel"), "#757575"));
}

} // namespace sandbox
