#pragma once
// One request to the weather web service: a GET of
// <address>WeatherApi?citykey=<key>, whose XML reply gives the texts of a
// weather record. The client never blocks: it signals finished once, when
// the reply has been read, has failed or has not come within the time limit.
// Only a reply with HTTP status 200 whose body parsed completely counts as
// success, but every ending except the time limit counts as an answer: a
// failed request answers with no texts, and a body that breaks off answers
// with the texts read before the break. The caller fills its record from an
// answer and deletes the client (an unanswered request is abandoned with it).
//
// The service address is the setting "WeatherServiceAddress" (http or https,
// host and optional port and path), with a default so that a fresh
// installation shows the weather; when it is emptied, no request is sent and
// the client answers with no texts.
#include "media/OvWeatherReply.h"

#include <QObject>
#include <QString>
#include <QUrl>

class OvConfiger;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
struct st_WeatherMediaStru;

class OvParseWeatherData : public QObject
{
    Q_OBJECT
public:
    static const QString addressSetting;
    static const QString defaultAddress;
    static constexpr int defaultTimeoutMs = 3000;

    // Sends the request at once, to the given address or, when it is empty,
    // to the one of the setting.
    OvParseWeatherData(QObject *parent, const QString &cityKey, const QString &placeName,
                       const QString &serviceAddress = QString(), int timeoutMs = defaultTimeoutMs);
    ~OvParseWeatherData() override;

    // Looks the place up in the shipped city-key list and sends the request
    // for its key (an unknown place sends an empty key).
    static OvParseWeatherData *requestFor(QObject *parent, const QString &placeName);

    // The request address for the key, or an invalid URL (with the reason)
    // when the service address is not an http or https address with a host.
    static QUrl requestUrl(const QString &serviceAddress, const QString &cityKey, QString *error = nullptr);
    // The address of the setting; the application registers its default
    // when it is ready.
    static QString configuredAddress();
    static void registerAddressSetting(OvConfiger *settings);

    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_succeeded; }
    // Finished other than by the time limit.
    bool answered() const { return m_finished && !m_timedOut; }
    QString errorText() const { return m_error; }
    QUrl url() const { return m_url; }
    const OvWeatherReply &reply() const { return m_reply; }

    // Copies the answer's texts into the record and returns true: the place
    // given to the constructor, the temperature, PM2.5, humidity and wear
    // advice (empty when the answer lacks them), and the second wind and
    // weather-kind texts when there are two. Without an answer the record is
    // left as it is and the result is false.
    bool fillWeatherRecord(st_WeatherMediaStru &record) const;

signals:
    void finished(bool succeeded);

private slots:
    void replayFinished(QNetworkReply *reply);

private:
    void onTimeout();
    void finish(bool succeeded, const QString &error);

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_pending = nullptr;
    QTimer *m_timeout = nullptr;
    QUrl m_url;
    QString m_placeName;
    OvWeatherReply m_reply;
    QString m_error;
    bool m_finished = false;
    bool m_succeeded = false;
    bool m_timedOut = false;
};
