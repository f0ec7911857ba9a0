#include "dlls/novinky/VerzeNaWebu.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace {

// A version file is a line or two; anything longer is not one.
constexpr qint64 nejvyseBajtu = 256;

} // namespace

std::optional<int> VerzeNaWebu::cisloVerze(const QString &text)
{
    static const QRegularExpression verze(QStringLiteral("^\\s*(\\d{1,4})\\.(\\d{1,4})(\\.\\d{1,6}){0,2}\\s*$"));
    const QString prvniRadek = text.section(QLatin1Char('\n'), 0, 0);
    const QRegularExpressionMatch m = verze.match(prvniRadek);
    if (!m.hasMatch())
        return std::nullopt;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    if (major > 32767 || minor > 65535)
        return std::nullopt;
    return major * 65536 + minor;
}

QString VerzeNaWebu::textVerze(int cislo)
{
    return QStringLiteral("%1.%2").arg(cislo / 65536).arg(cislo % 65536);
}

bool VerzeNaWebu::jePlatnaAdresa(const QUrl &adresa)
{
    return adresa.isValid() && !adresa.host().isEmpty()
           && (adresa.scheme() == QLatin1String("http") || adresa.scheme() == QLatin1String("https"));
}

std::optional<int> VerzeNaWebu::zjisti(const QUrl &adresa, int casovyLimit)
{
    if (!jePlatnaAdresa(adresa))
        return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkRequest request(adresa);
    request.setTransferTimeout(casovyLimit);
    QNetworkReply *reply = manager.get(request);

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out restarts with every byte; this one ends the whole wait.
    QTimer::singleShot(casovyLimit, &loop, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 prijato, qint64) {
        if (prijato > nejvyseBajtu)
            reply->abort();
    });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::optional<int> cislo;
    if (reply->error() == QNetworkReply::NoError)
        cislo = cisloVerze(QString::fromUtf8(reply->read(nejvyseBajtu)));
    delete reply;
    return cislo;
}
