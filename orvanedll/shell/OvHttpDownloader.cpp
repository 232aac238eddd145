#include "shell/OvHttpDownloader.h"

#include "shell/OvLogCategories.h"

#include <QFile>
#include <QNetworkAccessManager>

namespace {
const QString tempSuffix = QStringLiteral("_tmp");
}

OvHttpDownloader::OvHttpDownloader(QObject *parent)
    : QObject(parent), network(new QNetworkAccessManager(this))
{
}

OvHttpDownloader::~OvHttpDownloader()
{
    stop();
}

void OvHttpDownloader::startDownload(const QUrl &newUrl, const QString &targetPath)
{
    if (!stopped)
        return;
    stopped = false;
    url = newUrl;
    tempPath = targetPath + tempSuffix;
    if (QFile::exists(tempPath))
        QFile::remove(tempPath);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply = network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, &OvHttpDownloader::onDownloadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &OvHttpDownloader::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &OvHttpDownloader::onFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &OvHttpDownloader::onError);
}

void OvHttpDownloader::dropReply()
{
    if (!reply)
        return;
    QNetworkReply *old = reply;
    reply = nullptr;
    old->disconnect(this);
    if (old->error() == QNetworkReply::NoError)
        old->abort();   // a reply that failed has ended already
    old->deleteLater();
}

void OvHttpDownloader::stop()
{
    stopped = true;
    dropReply();
}

void OvHttpDownloader::reset()
{
    stop();
    received = 0;
    total = 0;
    if (!tempPath.isEmpty() && QFile::exists(tempPath))
        QFile::remove(tempPath);
}

void OvHttpDownloader::onDownloadProgress(qint64 newReceived, qint64 newTotal)
{
    if (stopped)
        return;
    if (newReceived > maxBytes || newTotal > maxBytes) {
        qCWarning(orvaneCategory) << "Download abandoned: larger than" << maxBytes << "bytes:" << url.toString();
        abandon();
        return;
    }
    received = newReceived;
    total = newTotal;
    emit signalDownloadProcess(received, total);
}

void OvHttpDownloader::onReadyRead()
{
    if (stopped || !reply)
        return;
    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;   // the bytes wait in the reply for the next call
    if (file.size() + reply->bytesAvailable() > maxBytes) {
        file.close();
        qCWarning(orvaneCategory) << "Download abandoned: larger than" << maxBytes << "bytes:" << url.toString();
        abandon();
        return;
    }
    file.write(reply->readAll());
    file.close();
}

void OvHttpDownloader::onFinished()
{
    if (!reply)
        return;
    QNetworkReply *finished = reply;
    if (finished->error() == QNetworkReply::NoError) {
        onReadyRead();
        if (!reply)
            return;   // the last bytes went over the limit: abandoned
    }
    stopped = true;
    const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (finished->error() == QNetworkReply::NoError) {
        if (QFile::exists(tempPath)) {
            const QString target = tempPath.left(tempPath.lastIndexOf(tempSuffix));
            if (QFile::exists(target))
                QFile::remove(target);
            if (!QFile::rename(tempPath, target))
                qCWarning(orvaneCategory) << "Cannot move the download to" << target;
        }
    } else {
        qCDebug(orvaneCategory) << "__________" << finished->errorString();
    }
    reply = nullptr;
    finished->disconnect(this);
    finished->deleteLater();
    emit signalReplyFinished(status);
}

void OvHttpDownloader::onError(QNetworkReply::NetworkError)
{
    if (reply)
        qCDebug(orvaneCategory) << "__________" << reply->errorString();
    abandon();
}

void OvHttpDownloader::abandon()
{
    stop();
    received = 0;
    total = 0;
    if (QFile::exists(tempPath))
        QFile::remove(tempPath);
    emit signalDownloadError();
}
