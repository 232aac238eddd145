#include "OvMD5CacheTestFixture.h"

#include "safefile/OvOrderedWriter.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTimeZone>

#include <future>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeIndex(const QString &path, double version, const QDateTime &lastPurge,
                const QList<QPair<QString, OvMD5CacheEntry>> &records, int countOverride = -1)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_5_12);
    out << version;
    if (version > 1.0)
        out << lastPurge;
    out << quint32(countOverride >= 0 ? countOverride : records.size());
    for (const auto &record : records)
        out << record.first << record.second;
}

} // namespace

TEST_F(OvMD5CacheTest, IndexFileLayout)
{
    auto manager = makeManager();
    const QString a = writeFile(QStringLiteral("a.mp4"), "aaa");
    const QString c = writeFile(QStringLiteral("c.mp4"), "ccc");
    const QString b = writeFile(QStringLiteral("b.mp4"), "bbb");
    OvMD5CacheEntry ea, eb, ec;
    ASSERT_TRUE(manager->updateEntry(a, ea));
    ASSERT_TRUE(manager->updateEntry(c, ec));
    ASSERT_TRUE(manager->updateEntry(b, eb)); // a new entry writes the index

    const QByteArray bytes = readAll(indexFile());
    // 1.1 as a big-endian IEEE double.
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("3ff199999999999a"));

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    double version = 0;
    QDateTime lastPurge;
    quint32 count = 0;
    in >> version >> lastPurge >> count;
    EXPECT_DOUBLE_EQ(version, 1.1);
    EXPECT_EQ(lastPurge, *clock);
    ASSERT_EQ(count, 3u);
    QStringList keys;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QByteArray md5;
        quint64 size = 0;
        QDateTime access, modified;
        QString suffix;
        bool isDir = true;
        in >> key >> md5 >> size >> access >> modified >> suffix >> isDir;
        keys << key;
        EXPECT_EQ(md5, manager->entry(key).md5);
        EXPECT_EQ(size, 3u);
        EXPECT_EQ(access, *clock);
        EXPECT_EQ(modified, QFileInfo(key).lastModified());
        EXPECT_EQ(suffix, QStringLiteral("mp4"));
        EXPECT_FALSE(isDir);
    }
    EXPECT_EQ(keys, (QStringList{c, b, a})); // descending key order
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(OvMD5CacheTest, EntryStreamFormIsTheSixFields)
{
    OvMD5CacheEntry entry;
    entry.md5 = QByteArray::fromHex("484c7001231a1458e550e39dbf34442d");
    entry.size = 0x0102030405060708ull;
    entry.lastAccess = QDateTime(QDate(2024, 2, 10), QTime(9, 5, 3, 42));
    entry.lastModified = QDateTime(QDate(2023, 3, 22), QTime(0, 0));
    entry.suffix = QStringLiteral("mp4");
    entry.isDir = true;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << entry;
    }
    // md5: length + 16 bytes; size: 8; two date-times of 8 + 4 + 1; suffix:
    // length + 3 UTF-16 units; isDir: 1.
    EXPECT_EQ(bytes.size(), 20 + 8 + 13 + 13 + 10 + 1);
    EXPECT_EQ(bytes.mid(0, 4).toHex(), QByteArray("00000010"));
    EXPECT_EQ(bytes.mid(20, 8).toHex(), QByteArray("0102030405060708"));
    EXPECT_EQ(bytes.mid(28 + 12, 1).toHex(), QByteArray("00")); // local time
    EXPECT_EQ(bytes.right(1).toHex(), QByteArray("01"));

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvMD5CacheEntry back;
    in >> back;
    EXPECT_EQ(back, entry);

    // A short record leaves the target untouched.
    QDataStream cut(bytes.left(30));
    cut.setVersion(QDataStream::Qt_5_12);
    OvMD5CacheEntry untouched;
    cut >> untouched;
    EXPECT_NE(cut.status(), QDataStream::Ok);
    EXPECT_TRUE(untouched.isEmpty());
}

// Entries come from other stations: a date-time's zone is never taken as a
// file name, and an unknown zone kind is refused rather than crashing.
TEST_F(OvMD5CacheTest, EntryWithAHostileDateTimeIsRefused)
{
    auto entryBytes = [](qint8 zoneKind, const QString &zone) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << QByteArray(16, '\x11') << quint64(5) << qint64(2458851) << quint32(0) << zoneKind;
        if (zoneKind == 3)
            out << zone;
        out << QDateTime(QDate(2024, 1, 1), QTime(0, 0)) << QStringLiteral("mp4") << false;
        return bytes;
    };
    const QByteArray cases[] = {
        entryBytes(7, QString()),
        entryBytes(3, QStringLiteral("Nowhere/Bogus")),
        entryBytes(3, QStringLiteral("../../../../etc/passwd")),
    };
    for (const QByteArray &bytes : cases) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_5_12);
        OvMD5CacheEntry entry;
        in >> entry;
        EXPECT_NE(in.status(), QDataStream::Ok);
        EXPECT_TRUE(entry.isEmpty());
    }
    QDataStream in(entryBytes(3, QStringLiteral("Europe/Berlin")));
    in.setVersion(QDataStream::Qt_5_12);
    OvMD5CacheEntry berlin;
    in >> berlin;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(berlin.lastAccess.timeZone().id(), QByteArray("Europe/Berlin"));
}

TEST_F(OvMD5CacheTest, IndexSurvivesRestart)
{
    QString path;
    QByteArray md5;
    {
        auto manager = makeManager();
        path = writeFile(QStringLiteral("keep.mp4"), "kept");
        const QString folder = manager->cacheFolder(path);
        md5 = manager->entry(path).md5;
        *clock = clock->addDays(2);
        OvMD5CacheEntry e;
        manager->updateEntry(path, e); // access time: written at destruction
    }
    auto manager = makeManager();
    EXPECT_EQ(manager->entry(path).md5, md5);
    EXPECT_EQ(manager->entry(path).lastAccess, *clock);
}

TEST_F(OvMD5CacheTest, LoadsVersionOneZeroIndex)
{
    const QString path = writeFile(QStringLiteral("v10.mp4"), "old index");
    OvMD5CacheEntry e;
    e.md5 = QByteArray(16, '\x11');
    e.size = 9;
    e.lastAccess = *clock;
    e.lastModified = QFileInfo(path).lastModified();
    e.suffix = QStringLiteral("mp4");
    writeIndex(indexFile(), 1.0, QDateTime(), {{path, e}});

    auto manager = makeManager();
    EXPECT_EQ(manager->entry(path), e); // the record follows the version directly
    EXPECT_EQ(manager->lastPurge(), *clock);
    // Not re-hashed: the stored modification time still matches.
    EXPECT_EQ(manager->cacheFolder(path),
              cacheDir() + QLatin1Char('/') + OvMD5CacheManager::digestFolderName(e.md5));
}

TEST_F(OvMD5CacheTest, LoadsVersionOneOneIndexWithLastPurge)
{
    const QString path = writeFile(QStringLiteral("v11.mp4"), "index");
    OvMD5CacheEntry e;
    e.md5 = QByteArray(16, '\x22');
    e.lastAccess = *clock;
    e.lastModified = QFileInfo(path).lastModified();
    const QDateTime purged = clock->addDays(-3);
    writeIndex(indexFile(), 1.1, purged, {{path, e}});
    OvMD5CacheManager manager(environment());
    EXPECT_EQ(manager.entry(path), e);
    EXPECT_EQ(manager.lastPurge(), *clock); // the start-up purge

    writeIndex(indexFile(), 1.1, purged, {{path, e}});
    manager.load();
    EXPECT_EQ(manager.lastPurge(), purged);
    EXPECT_EQ(manager.entry(path), e);
}

TEST_F(OvMD5CacheTest, DamagedIndexStartsAfresh)
{
    const QString path = writeFile(QStringLiteral("d.mp4"), "damaged");
    OvMD5CacheEntry e;
    e.md5 = QByteArray(16, '\x33');
    e.lastAccess = *clock;
    e.lastModified = QFileInfo(path).lastModified();

    struct Case { const char *what; std::function<void()> write; };
    const Case cases[] = {
        {"truncated", [&] {
             writeIndex(indexFile(), 1.1, *clock, {{path, e}, {path + "2", e}});
             QFile f(indexFile());
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() - 5);
         }},
        {"count larger than the records", [&] { writeIndex(indexFile(), 1.1, *clock, {{path, e}}, 1000000); }},
        {"huge count", [&] { writeIndex(indexFile(), 1.1, *clock, {}, -2); }},
        {"garbage", [&] {
             QFile f(indexFile());
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(3, '\xff'));
         }},
        {"empty file", [&] { QFile f(indexFile()); f.open(QIODevice::WriteOnly); }},
    };
    for (const Case &c : cases) {
        c.write();
        auto manager = makeManager();
        EXPECT_TRUE(manager->entries().isEmpty()) << c.what;
        // The damaged file was replaced by a sound one.
        auto again = makeManager();
        EXPECT_TRUE(again->entries().isEmpty()) << c.what;
    }
}

TEST_F(OvMD5CacheTest, IndexWriteIsAtomicAndFailureIsReported)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("s.mp4"), "saved");
    OvMD5CacheEntry e;
    ASSERT_TRUE(manager->updateEntry(path, e));
    const QByteArray before = readAll(indexFile());
    ASSERT_FALSE(before.isEmpty());

    // A folder in place of the index cannot be replaced: the save fails and
    // says so.
    ASSERT_TRUE(QFile::remove(indexFile()));
    ASSERT_TRUE(QDir().mkdir(indexFile()));
    EXPECT_FALSE(manager->save());
    ASSERT_TRUE(QDir(indexFile()).removeRecursively());
    EXPECT_TRUE(manager->save());
    EXPECT_EQ(readAll(indexFile()), before);
    // No temporary files are left beside it.
    const QStringList files = QDir(cacheDir()).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{QStringLiteral("cache.dat")});
}

namespace {

quint32 indexedCount(const QString &index)
{
    QDataStream in(readAll(index));
    in.setVersion(QDataStream::Qt_5_12);
    double version = 0;
    QDateTime lastPurge;
    quint32 count = 0;
    in >> version >> lastPurge >> count;
    return count;
}

} // namespace

// A burst of new entries (a folder import) writes the index once for the
// burst, not once per file; the write still comes on this thread's event
// loop after the delay, and at the latest when the manager goes.
TEST_F(OvMD5CacheTest, ABurstOfNewEntriesSharesOneIndexWrite)
{
    OvMD5CacheManager::Environment env = environment();
    env.newEntrySaveDelayMs = 100;
    {
        OvMD5CacheManager manager(env);
        OvMD5CacheEntry entry;
        ASSERT_TRUE(manager.updateEntry(writeFile(QStringLiteral("first.mp4"), "1"), entry));
        EXPECT_EQ(indexedCount(indexFile()), 1u) << "the first new entry is written at once";
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(manager.updateEntry(writeFile(QStringLiteral("burst%1.mp4").arg(i), "b"), entry));
        EXPECT_EQ(indexedCount(indexFile()), 1u) << "the burst waits for its one write";
        QElapsedTimer waited;
        waited.start();
        while (indexedCount(indexFile()) != 21u && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(indexedCount(indexFile()), 21u) << "written after the delay";
        ASSERT_TRUE(manager.updateEntry(writeFile(QStringLiteral("late.mp4"), "l"), entry));
    }
    EXPECT_EQ(indexedCount(indexFile()), 22u) << "a pending write is made when the manager goes";
}

// With a writer, the index of a new entry is written on the writer's thread:
// the thread that asked (the window's, showing a thumbnail) does not wait
// for the disk. An index still waiting there never goes over a newer one
// written meanwhile.
TEST_F(OvMD5CacheTest, ANewEntrysIndexIsWrittenByTheWriterNeverOverANewerOne)
{
    OvOrderedWriter writer;
    const auto holdWriter = [&writer] {
        auto release = std::make_shared<std::promise<void>>();
        writer.post([held = release->get_future().share()] { held.wait(); });
        return release;
    };
    OvMD5CacheManager::Environment env = environment();
    env.writer = &writer;
    {
        OvMD5CacheManager manager(env);
        OvMD5CacheEntry entry;
        auto release = holdWriter();
        const QString first = writeFile(QStringLiteral("first.mp4"), "1");
        ASSERT_TRUE(manager.updateEntry(first, entry));
        EXPECT_EQ(indexedCount(indexFile()), 0u) << "left to the writer, which is busy";
        release->set_value();
        writer.flush();
        EXPECT_EQ(indexedCount(indexFile()), 1u);

        release = holdWriter();
        ASSERT_TRUE(manager.updateEntry(writeFile(QStringLiteral("second.mp4"), "2"), entry));
        manager.removeEntry(first);
        ASSERT_TRUE(manager.save());
        EXPECT_EQ(indexedCount(indexFile()), 1u) << "saved at once, without the removed entry";
        release->set_value();
        writer.flush();
        EXPECT_EQ(indexedCount(indexFile()), 1u) << "the older index with both entries was not written over it";

        release = holdWriter();
        ASSERT_TRUE(manager.updateEntry(writeFile(QStringLiteral("third.mp4"), "3"), entry));
        release->set_value();
    }
    EXPECT_EQ(indexedCount(indexFile()), 2u) << "what waits is written when the manager goes";
}
