#include "media/OvParseWeatherData.h"

#include "media/OvCityKeyMap.h"
#include "media/OvMediaLog.h"
#include "media/st_WeatherMediaStru.h"

#include "ovconfig/OvConfiger.h"
#include "shell/OvStartupHooks.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

const QString OvParseWeatherData::addressSetting = QStringLiteral("WeatherServiceAddress");
const QString OvParseWeatherData::defaultAddress = QStringLiteral("http://wthrcdn.etouch.cn/");

OvParseWeatherData::OvParseWeatherData(QObject *parent, const QString &cityKey, const QString &placeName,
                                       const QString &serviceAddress, int timeoutMs)
    : QObject(parent)
    , m_placeName(placeName)
{
    const QString address = serviceAddress.isEmpty() ? configuredAddress() : serviceAddress;
    QString error;
    m_url = requestUrl(address, cityKey, &error);
    if (!m_url.isValid()) {
        // Reported from the event loop, so that the caller is connected.
        QTimer::singleShot(0, this, [this, error] { finish(false, error); });
        return;
    }
    m_network = new QNetworkAccessManager(this);
    connect(m_network, &QNetworkAccessManager::finished, this, &OvParseWeatherData::replayFinished);
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &OvParseWeatherData::onTimeout);
    m_timeout->start(timeoutMs);
    m_pending = m_network->get(QNetworkRequest(m_url));
}

OvParseWeatherData::~OvParseWeatherData()
{
    // An abandoned request ends without a word to the caller.
    if (m_network)
        m_network->disconnect(this);
    if (m_pending)
        m_pending->abort();
}

OvParseWeatherData *OvParseWeatherData::requestFor(QObject *parent, const QString &placeName)
{
    const OvCityKeyMap cities;
    return new OvParseWeatherData(parent, cities.keyOf(placeName), placeName);
}

namespace {

// The program gives the address its default when it is ready; a process
// without the application (a tool, a test) has no address unless it sets one.
const bool addressDefaultHook =
    applicationReadyHooks().add(OvApplicationReady::WeatherService, [] { OvParseWeatherData::registerAddressSetting(OvConfiger::instance()); });

} // namespace

void OvParseWeatherData::registerAddressSetting(OvConfiger *settings)
{
    settings->registerItem(addressSetting, defaultAddress);
}

QString OvParseWeatherData::configuredAddress()
{
    return OvConfiger::instance()->stringValue(addressSetting);
}

QUrl OvParseWeatherData::requestUrl(const QString &serviceAddress, const QString &cityKey, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QUrl();
    };
    if (serviceAddress.trimmed().isEmpty())
        return fail(QStringLiteral("no weather service address is set (%1)").arg(addressSetting));
    QUrl url(serviceAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return fail(QStringLiteral("the weather service address \"%1\" is not an http or https address")
                        .arg(serviceAddress));
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral("WeatherApi"));
    // The key is outside text: encoded whole, it can add nothing to the query.
    url.setQuery(QStringLiteral("citykey=") + QString::fromLatin1(QUrl::toPercentEncoding(cityKey)),
                 QUrl::StrictMode);
    return url;
}

void OvParseWeatherData::replayFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pending)
        return;
    m_pending = nullptr;
    m_timeout->stop();
    if (m_timedOut)
        return finish(false, QStringLiteral("no answer within %1 ms").arg(m_timeout->interval()));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && status != 200)
        return finish(false, QStringLiteral("HTTP status %1").arg(status));
    if (reply->error() != QNetworkReply::NoError)
        return finish(false, reply->errorString());
    if (status != 200)
        return finish(false, QStringLiteral("no HTTP status in the reply"));
    const QByteArray body = reply->read(OvWeatherReply::maxBodyBytes + 1);
    // What was read before an XML error is kept and used.
    const bool whole = m_reply.parse(body);
    if (!whole)
        qCWarning(lcMedia) << "read city xml  error";
    finish(whole, m_reply.error);
}

void OvParseWeatherData::onTimeout()
{
    if (!m_pending)
        return;
    m_timedOut = true;
    m_pending->abort();   // delivers finished with an error at once
}

void OvParseWeatherData::finish(bool succeeded, const QString &error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_succeeded = succeeded;
    m_error = error;
    if (!succeeded)
        qCWarning(lcMedia).noquote() << "weather update for" << m_placeName << "failed:" << error;
    emit finished(succeeded);
}

bool OvParseWeatherData::fillWeatherRecord(st_WeatherMediaStru &record) const
{
    if (!answered())
        return false;
    record._strPlace = m_placeName;
    record._strPM25 = m_reply.pm25;
    record._strHumidity = m_reply.humidity;
    record._strWear = m_reply.wearAdvice();
    record._strTemp = m_reply.temperature;
    record.playTime = 60000;
    if (m_reply.winds.size() >= 2)
        record._strWind = m_reply.winds.at(1);
    if (m_reply.kinds.size() >= 2)
        record._strWeather = m_reply.kinds.at(1);
    return true;
}
