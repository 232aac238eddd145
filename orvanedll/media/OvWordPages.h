#pragma once
// The page pictures of a converted word-processor document: the office
// runner writes "1.png", "2.png" ... into the document's page folder and the
// empty marker "done.txt" when it has finished. A folder with the marker is
// used as it stands; one without it is converted again.
#include <QDir>
#include <QImage>
#include <QObject>
#include <QTimer>

namespace OvWordPages {
bool isConverted(const QDir &folder);
int pageCount(const QDir &folder);
// The file of a page index (from 0).
QString pagePath(const QDir &folder, int index);
// A page fade at `elapsedMs` of `lengthMs`: the previous page fading out
// over black while the current one fades in; colours inverted when asked.
QImage blend(const QImage &previous, const QImage &current, qint64 elapsedMs, qint64 lengthMs, bool inverted);
}

// Loads the first page of a folder, trying again on a timer (never in a
// loop on the caller's thread) until it reads or the time is up.
class OvFirstPageLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int giveUpMs = 2000;
    static constexpr int retryMs = 50;

    explicit OvFirstPageLoader(const QDir &folder, QObject *parent = nullptr);
    // Tries at once; later tries follow on the timer.
    void start();

signals:
    void loaded(const QImage &page);
    void failed(const QString &reason);

private:
    void tryOnce();

    QDir m_folder;
    QTimer m_retry;
    qint64 m_startedMs = 0;
};
