#include "shell/OvHttpRequest.h"

#include "shell/OvLogCategories.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QUrlQuery>

OvHttpRequest::OvHttpRequest(QObject *parent)
    : QObject(parent), network(new QNetworkAccessManager(this)), timer(new QTimer(this))
{
    connect(network, &QNetworkAccessManager::finished, this, &OvHttpRequest::replyFinished);
}

OvHttpRequest::~OvHttpRequest() = default;

QUrl OvHttpRequest::checkUrl(const QString &serviceAddress, const QString &applicationId, const QString &version)
{
    QString base = serviceAddress.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QStringLiteral("https://"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/upgrade-check"));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return QUrl();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("appid"), applicationId);
    query.addQueryItem(QStringLiteral("ver"), version);
    url.setQuery(query);
    return url;
}

void OvHttpRequest::checkUpdate(const QString &serviceAddress, const QString &applicationId, const QString &version)
{
    errorReported = false;
    const QUrl url = checkUrl(serviceAddress, applicationId, version);
    if (!url.isValid()) {
        qCWarning(orvaneCategory) << "Update service address refused (HTTPS only):" << serviceAddress;
        errorReported = true;
        emit error(AddressRefused);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, &OvHttpRequest::onFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &OvHttpRequest::onError);

    QEventLoop localLoop;
    loop = &localLoop;
    timer->setSingleShot(false);
    connect(timer, &QTimer::timeout, &localLoop, &QEventLoop::quit);
    timer->start(timeoutMs);
    localLoop.exec();
    loop = nullptr;
    if (timer->isActive()) {
        // The time-out ended the loop: the abort reports the error.
        timer->stop();
        qCWarning(orvaneCategory) << "Update check timed out:" << url.toString();
        if (reply)
            reply->abort();
        if (!errorReported) {
            errorReported = true;
            emit error(NotReached);
        }
    }
    timer->disconnect(&localLoop);
}

void OvHttpRequest::onFinished()
{
    if (loop && loop->isRunning())
        loop->quit();
    timer->stop();
}

void OvHttpRequest::onError(QNetworkReply::NetworkError code)
{
    if (loop && loop->isRunning())
        loop->quit();
    timer->stop();
    qCWarning(orvaneCategory) << "Update check failed:" << code;
    if (!errorReported) {
        errorReported = true;
        emit error(0);
    }
}

void OvHttpRequest::replyFinished(QNetworkReply *finished)
{
    timer->stop();
    finished->deleteLater();
    if (finished->error() != QNetworkReply::NoError)
        return;
    QJsonObject answer;
    switch (readAnswer(finished->read(maxAnswerBytes + 1), &answer)) {
    // An answer that cannot be read still ends the check, with a message:
    // the operator asked and waits for one.
    case Answer::Ignored:
    case Answer::NotAnObject:
        emit error(BadAnswer);
        break;
    case Answer::NoUpdate:
        emit noUpdate();
        break;
    case Answer::Update:
        emit sendRequestJsonObject(answer);
        break;
    }
}

OvHttpRequest::Answer OvHttpRequest::readAnswer(const QByteArray &body, QJsonObject *answer)
{
    if (body.size() > maxAnswerBytes) {
        qCWarning(orvaneCategory) << "Update answer too large; ignored";
        return Answer::Ignored;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(orvaneCategory) << "Update answer is not JSON:" << parseError.errorString();
        return Answer::Ignored;
    }
    if (!document.isObject())
        return Answer::NotAnObject;
    const QJsonObject object = document.object();
    if (!object.contains(QStringLiteral("code"))) {
        qCWarning(orvaneCategory) << "Update answer without a code; ignored";
        return Answer::Ignored;
    }
    if (object.value(QStringLiteral("code")).toInt() == 0)
        return Answer::NoUpdate;
    if (answer)
        *answer = object;
    return Answer::Update;
}
