#pragma once
// The process-wide cache of the cover pictures of the click-to-play page and
// its settings dialog. Pictures are decoded on Qt's global pool, scaled on
// load to at most maxSide pixels a side, and kept until the cache holds more
// bytes than its limit, when the least recently used go first. A load in
// flight is not started twice; a path that failed is tried again only after
// a wait that doubles with every failure. A picture whose header declares an
// absurd size is refused before it is decoded.
// The cache lives on the main thread; sigLoadFinished reaches it there.
#include "singleton/Instance.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class OvThumbCache : public QObject, public Instance<OvThumbCache>
{
    Q_OBJECT
public:
    static constexpr int maxSide = 512;
    // Larger than any real cover; a header beyond it is a crafted file.
    static constexpr qint64 maxSourcePixels = qint64(1) << 26;
    static constexpr qint64 defaultByteLimit = qint64(512) << 20;
    static constexpr int firstRetryMs = 1000;
    static constexpr int longestRetryMs = 60000;

    OvThumbCache();

    // The cached picture of the path, or a null picture while it loads (the
    // first request starts the load) or cannot be read.
    QImage GetImage(const QString &path);
    // Starts the load of a picture wanted later (a cover not showing yet):
    // it waits on the pool behind every picture wanted now.
    void prefetch(const QString &path);
    bool contains(const QString &path) const { return m_entries.contains(path); }
    bool isLoading(const QString &path) const { return m_inFlight.contains(path); }
    // How many loads were started in all.
    int loadsStarted() const { return m_loadsStarted; }
    qint64 bytes() const { return m_bytes; }
    void setByteLimit(qint64 limit);
    // Whether a header's declared size may be decoded.
    static bool acceptableSize(QSize size);
    // The wait before a path that failed n times is tried again.
    static int retryDelayMs(int failures);

signals:
    // On the main thread, once a load produced a picture.
    void sigLoadFinished(const QString &path, const QImage &image);

private:
    struct Entry
    {
        QImage image;
        qint64 bytes = 0;
        quint64 lastUse = 0;
    };
    struct Failure
    {
        int count = 0;
        qint64 retryAt = 0;
    };

    enum class Urgency { Later, Now };
    // Whether a load of the path may start now.
    bool mayStart(const QString &path) const;
    void startLoad(const QString &path, Urgency urgency);
    void finishLoad(const QString &path, const QImage &image);
    void evict();

    QHash<QString, Entry> m_entries;
    QSet<QString> m_inFlight;
    QHash<QString, Failure> m_failed;
    QElapsedTimer m_clock;
    quint64 m_useCounter = 0;
    qint64 m_bytes = 0;
    qint64 m_byteLimit = defaultByteLimit;
    int m_loadsStarted = 0;
};
