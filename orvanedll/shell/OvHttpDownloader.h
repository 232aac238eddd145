#pragma once
// Downloads one URL into "<target>_tmp" and, when the transfer ends without
// error, renames it to the target. A partial file of an earlier attempt is
// deleted before a new one starts; nothing is ever resumed. A transfer that
// announces or delivers more than the size limit is abandoned as an error.
// Idle (stopped) except between startDownload and its end, error or stop.
// Main thread.
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;

class OvHttpDownloader : public QObject
{
    Q_OBJECT
public:
    explicit OvHttpDownloader(QObject *parent = nullptr);
    ~OvHttpDownloader() override;

    // Nothing unless the downloader is stopped.
    void startDownload(const QUrl &url, const QString &targetPath);
    // Marks it stopped and aborts the transfer.
    void stop();
    // stop, counts to 0, and the partial file deleted.
    void reset();

    static constexpr qint64 defaultMaxBytes = qint64(1) << 30;   // 1 GiB
    void setMaxBytes(qint64 bytes) { maxBytes = bytes; }
    qint64 maxDownloadBytes() const { return maxBytes; }

    bool isStopped() const { return stopped; }
    QString temporaryPath() const { return tempPath; }
    qint64 bytesReceived() const { return received; }
    qint64 bytesTotal() const { return total; }

Q_SIGNALS:
    void signalDownloadProcess(qint64 received, qint64 total);
    // The reply's HTTP status code (0 when it has none).
    void signalReplyFinished(int statusCode);
    void signalDownloadError();

public Q_SLOTS:
    void onDownloadProgress(qint64 received, qint64 total);
    void onReadyRead();
    void onFinished();
    void onError(QNetworkReply::NetworkError code);

private:
    void dropReply();
    // Ends the transfer as failed: partial file deleted, error signalled.
    void abandon();

    QUrl url;
    QString tempPath;
    qint64 received = 0;
    qint64 total = 0;
    qint64 maxBytes = defaultMaxBytes;
    bool stopped = true;
    QNetworkAccessManager *network;
    QPointer<QNetworkReply> reply;
};
