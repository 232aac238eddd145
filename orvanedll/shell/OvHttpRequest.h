#pragma once
// One update check: a GET of "<address>/upgrade-check?appid=..&ver=.." whose
// JSON answer says whether a newer version exists. checkUpdate() returns when
// the check has ended (it runs a local event loop, at most the time-out).
//
// The service address is a setting: "https://host" is used as given and a
// bare host ("host", "host:port") gets "https://". The answer decides which
// file is downloaded, so it only ever travels over HTTPS: any other scheme
// gives no URL, and the check fails.
#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QEventLoop;
class QNetworkAccessManager;

class OvHttpRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 3000;
    static constexpr qint64 maxAnswerBytes = 1 << 20;

    explicit OvHttpRequest(QObject *parent = nullptr);
    ~OvHttpRequest() override;

    // Sends the check and returns when it has ended.
    void checkUpdate(const QString &serviceAddress, const QString &applicationId, const QString &version);
    // The check URL; invalid for an address with a scheme other than https.
    static QUrl checkUrl(const QString &serviceAddress, const QString &applicationId, const QString &version);
    void setTimeout(int milliseconds) { timeoutMs = milliseconds; }

    // What the body of an answer says: nothing to act on (too large, not
    // JSON, or without a "code"), not an object, no update, or an update
    // (then `answer` holds it).
    enum class Answer { Ignored, NotAnObject, NoUpdate, Update };
    // Why a check failed: the service was not reached (network failure or
    // time-out), its answer is not one (not a JSON object with a "code"), or
    // its address is refused (not HTTPS); the manager adds "none set".
    enum ErrorKind { NotReached = 0, BadAnswer = 1, AddressRefused = 2, NoAddress = 3 };
    static Answer readAnswer(const QByteArray &body, QJsonObject *answer);

Q_SIGNALS:
    // An answer whose "code" is not 0: a newer version exists.
    void sendRequestJsonObject(const QJsonObject &answer);
    void noUpdate();
    // One of ErrorKind.
    void error(int kind);

public Q_SLOTS:
    void replyFinished(QNetworkReply *reply);
    void onFinished();
    void onError(QNetworkReply::NetworkError code);

private:
    QNetworkAccessManager *network;
    QPointer<QNetworkReply> reply;
    QEventLoop *loop = nullptr;
    QTimer *timer;
    int timeoutMs = defaultTimeoutMs;
    bool errorReported = false;
};
