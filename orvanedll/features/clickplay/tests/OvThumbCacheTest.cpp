// The cover picture cache with real picture files: one load per path while
// it is in flight, pictures scaled on load, failures retried only after a
// wait, absurd headers refused, and the byte bound evicting the least
// recently used.
#include "features/clickplay/OvThumbCache.h"

#include "support/OvWaitUntil.h"

#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace OvThumbCacheTests {

QString savePicture(const QTemporaryDir &dir, const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

QImage loaded(OvThumbCache &cache, const QString &path)
{
    cache.GetImage(path);
    OvTest::turnEventsUntil([&] { return !cache.isLoading(path); }, 10000);
    return cache.GetImage(path);
}

TEST(ThumbCache, OneLoadWhileInFlightAndTheSignalCarriesThePicture)
{
    QTemporaryDir dir;
    const QString path = savePicture(dir, QStringLiteral("a.png"), {64, 48}, Qt::red);
    OvThumbCache cache;
    QSignalSpy spy(&cache, &OvThumbCache::sigLoadFinished);
    EXPECT_TRUE(cache.GetImage(path).isNull());
    EXPECT_TRUE(cache.GetImage(path).isNull());
    EXPECT_EQ(cache.loadsStarted(), 1);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(spy.at(0).at(0).toString(), path);
    const QImage image = cache.GetImage(path);
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(cache.loadsStarted(), 1);
}

// With the pool's one thread held, a cover prefetched first still loads
// after one wanted now; a prefetch of a path in flight starts nothing.
TEST(ThumbCache, PicturesWantedNowLoadBeforePrefetchedOnes)
{
    QTemporaryDir dir;
    const QString later = savePicture(dir, QStringLiteral("later.png"), {16, 16}, Qt::red);
    const QString now = savePicture(dir, QStringLiteral("now.png"), {16, 16}, Qt::blue);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->waitForDone();
    pool->setMaxThreadCount(1);
    QSemaphore held;
    pool->start([&held] { held.acquire(); });
    OvThumbCache cache;
    QSignalSpy spy(&cache, &OvThumbCache::sigLoadFinished);
    cache.prefetch(later);
    cache.prefetch(later);
    EXPECT_TRUE(cache.GetImage(now).isNull());
    EXPECT_EQ(cache.loadsStarted(), 2);
    held.release();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return spy.size() == 2; }, 10000));
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), now);
    EXPECT_EQ(spy.at(1).at(0).toString(), later);
    cache.prefetch(later);
    EXPECT_EQ(cache.loadsStarted(), 2);
}

TEST(ThumbCache, LargePicturesAreScaledToTheLongestSideKeepingTheirShape)
{
    QTemporaryDir dir;
    struct Case { QSize source; QSize kept; const char *name; };
    const Case cases[] = {
        {{1920, 1080}, {512, 288}, "wide.jpg"},
        {{600, 2400}, {128, 512}, "tall.png"},
        {{512, 100}, {512, 100}, "edge.bmp"},
    };
    OvThumbCache cache;
    for (const Case &c : cases) {
        const QString path = savePicture(dir, QString::fromLatin1(c.name), c.source, Qt::blue);
        EXPECT_EQ(loaded(cache, path).size(), c.kept) << c.name;
    }
}

TEST(ThumbCache, FormatComesFromTheContentNotTheName)
{
    QTemporaryDir dir;
    const QString png = savePicture(dir, QStringLiteral("real.png"), {20, 10}, Qt::green);
    const QString misnamed = dir.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(QFile::copy(png, misnamed));
    OvThumbCache cache;
    EXPECT_EQ(loaded(cache, misnamed).size(), QSize(20, 10));
}

TEST(ThumbCache, AFailedPathWaitsBeforeItIsTriedAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.png"));
    OvThumbCache cache;
    QSignalSpy spy(&cache, &OvThumbCache::sigLoadFinished);
    EXPECT_TRUE(loaded(cache, path).isNull());
    EXPECT_EQ(cache.loadsStarted(), 1);
    // The picture appears, but the path is still waiting out its failure.
    savePicture(dir, QStringLiteral("late.png"), {8, 8}, Qt::red);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cache.GetImage(path).isNull());
    EXPECT_EQ(cache.loadsStarted(), 1);
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !cache.GetImage(path).isNull(); }, 20000));
    EXPECT_EQ(cache.loadsStarted(), 2);
    const int waits[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000};
    for (int failures = 1; failures <= 9; ++failures)
        EXPECT_EQ(OvThumbCache::retryDelayMs(failures), waits[failures - 1]);
}

TEST(ThumbCache, AHeaderDeclaringAnAbsurdSizeIsRefusedUndecoded)
{
    QTemporaryDir dir;
    // A BMP header of 30000 x 30000 pixels at 24 bits, with no pixel data.
    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(54 + 16) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(30000) << qint32(30000) << quint16(1) << quint16(24) << quint32(0)
        << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out.writeRawData("0123456789abcdef", 16);
    const QString path = dir.filePath(QStringLiteral("huge.bmp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bmp);
    }
    OvThumbCache cache;
    EXPECT_TRUE(loaded(cache, path).isNull());
    EXPECT_FALSE(cache.contains(path));
    EXPECT_EQ(cache.bytes(), 0);
    struct Case { QSize size; bool accepted; };
    const Case cases[] = {
        {{8192, 8192}, true}, {{8192, 8193}, false}, {{65535, 1}, true}, {{100000, 100000}, false},
        {{0, 10}, false}, {{-1, -1}, false}, {{1, 1}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvThumbCache::acceptableSize(c.size), c.accepted) << c.size.width() << "x" << c.size.height();
}

TEST(ThumbCache, TheByteBoundEvictsTheLeastRecentlyUsed)
{
    QTemporaryDir dir;
    OvThumbCache cache;
    const QString a = savePicture(dir, QStringLiteral("a.png"), {100, 100}, Qt::red);
    const QString b = savePicture(dir, QStringLiteral("b.png"), {100, 100}, Qt::green);
    const QString c = savePicture(dir, QStringLiteral("c.png"), {100, 100}, Qt::blue);
    const qint64 one = 100 * 100 * 4;
    cache.setByteLimit(2 * one);
    ASSERT_FALSE(loaded(cache, a).isNull());
    ASSERT_FALSE(loaded(cache, b).isNull());
    cache.GetImage(a);              // a is now the more recent
    ASSERT_FALSE(loaded(cache, c).isNull());
    EXPECT_TRUE(cache.contains(a));
    EXPECT_FALSE(cache.contains(b));
    EXPECT_TRUE(cache.contains(c));
    EXPECT_EQ(cache.bytes(), 2 * one);
    cache.setByteLimit(0);
    EXPECT_EQ(cache.bytes(), 0);
}

} // namespace OvThumbCacheTests
