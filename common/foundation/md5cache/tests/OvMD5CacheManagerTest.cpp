#include "OvMD5CacheTestFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>
#include <unistd.h>

TEST_F(OvMD5CacheTest, TwoCopiesShareOneFolderUntilBothAreGone)
{
    auto manager = makeManager();
    const QString a = writeFile(QStringLiteral("one/clip.mp4"), "same content");
    const QString b = writeFile(QStringLiteral("two/copy.mp4"), "same content");
    const QString folder = manager->cacheFolder(a);
    EXPECT_EQ(manager->cacheFolder(b), folder);
    writeFile(QStringLiteral("AppData/FileCache/") + QFileInfo(folder).fileName() + QStringLiteral("/thumbnail.jpg"), "jpg");

    manager->removeEntry(a);
    EXPECT_TRUE(manager->entry(a).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/thumbnail.jpg")));
    manager->removeEntry(b);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(OvMD5CacheTest, TouchKeepsFolderAndChangeMovesIt)
{
    auto manager = makeManager();
    const QDateTime t0(QDate(2024, 1, 1), QTime(8, 0));
    const QString path = writeFile(QStringLiteral("pic.png"), "first picture", t0);
    const QString firstFolder = manager->cacheFolder(path);
    const QByteArray firstMd5 = manager->entry(path).md5;

    // Touched only: new modification time, same content and folder.
    const QDateTime t1 = t0.addSecs(60);
    setModified(path, t1);
    EXPECT_EQ(manager->cacheFolder(path), firstFolder);
    EXPECT_EQ(manager->entry(path).lastModified, t1);
    EXPECT_EQ(manager->entry(path).md5, firstMd5);

    // Changed content: a new folder, the old one goes.
    writeFile(QStringLiteral("pic.png"), "second picture!", t1.addSecs(60));
    const QString secondFolder = manager->cacheFolder(path);
    EXPECT_NE(secondFolder, firstFolder);
    EXPECT_TRUE(QFileInfo(secondFolder).isDir());
    EXPECT_FALSE(QFileInfo::exists(firstFolder));
    EXPECT_EQ(manager->entry(path).size, 15u);
}

TEST_F(OvMD5CacheTest, ChangedFileKeepsOldFolderWhileAnotherFileHasThatContent)
{
    auto manager = makeManager();
    const QDateTime t0(QDate(2024, 1, 1), QTime(8, 0));
    const QString path = writeFile(QStringLiteral("a.jpg"), "shared", t0);
    const QString other = writeFile(QStringLiteral("b.jpg"), "shared", t0);
    const QString folder = manager->cacheFolder(path);
    ASSERT_EQ(manager->cacheFolder(other), folder);
    writeFile(QStringLiteral("a.jpg"), "changed", t0.addSecs(5));
    EXPECT_NE(manager->cacheFolder(path), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(OvMD5CacheTest, LookUpRefreshesAccessTimeAndKnownFileIsNotRehashed)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("v.mp4"), "video");
    OvMD5CacheEntry entry;
    ASSERT_TRUE(manager->updateEntry(path, entry));
    const QByteArray indexBefore = [&] { QFile f(indexFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    *clock = clock->addDays(3);
    ASSERT_TRUE(manager->updateEntry(path, entry));
    EXPECT_EQ(entry.lastAccess, *clock);
    // Changes of known entries reach the index only with the next write.
    QFile index(indexFile());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_EQ(index.readAll(), indexBefore);
}

TEST_F(OvMD5CacheTest, PurgeDropsEntriesUnusedForThirtyDaysAndMissingFiles)
{
    auto manager = makeManager();
    const QString old = writeFile(QStringLiteral("old.mp4"), "old");
    const QString fresh = writeFile(QStringLiteral("fresh.mp4"), "fresh");
    const QString removed = writeFile(QStringLiteral("removed.mp4"), "removed");
    const QString oldFolder = manager->cacheFolder(old);
    manager->cacheFolder(removed);

    *clock = clock->addDays(10);
    manager->cacheFolder(fresh);
    ASSERT_TRUE(QFile::remove(removed));

    *clock = clock->addDays(19); // old: 29 days
    manager->purge();
    EXPECT_FALSE(manager->entry(old).isEmpty());
    EXPECT_TRUE(manager->entry(removed).isEmpty());
    EXPECT_EQ(manager->lastPurge(), *clock);

    *clock = clock->addDays(1); // old: 30 days, fresh: 20 days
    manager->purge();
    EXPECT_TRUE(manager->entry(old).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(oldFolder));
    EXPECT_FALSE(manager->entry(fresh).isEmpty());

    // A new manager purges at start-up too.
    manager.reset();
    *clock = clock->addDays(20);
    manager = makeManager();
    EXPECT_TRUE(manager->entry(fresh).isEmpty());
    EXPECT_TRUE(manager->entries().isEmpty());
}

TEST_F(OvMD5CacheTest, CachedFileChoices)
{
    auto manager = makeManager();
    const QString local = writeFile(QStringLiteral("local.mp4"), "local content");
    const QString known = writeFile(QStringLiteral("lib/known.mp4"), "wanted content");
    OvMD5CacheEntry knownEntry, localEntry;
    ASSERT_TRUE(manager->updateEntry(known, knownEntry));
    ASSERT_TRUE(manager->updateEntry(local, localEntry));
    const QByteArray unknown = QByteArray::fromHex("484c7001231a1458e550e39dbf34442d");
    const QString mediaFolder = *mediaCache;

    // The path itself when its content matches.
    EXPECT_EQ(manager->cachedFile(local, localEntry.md5, QStringLiteral("mp4")), local);
    // Another known file with the content.
    EXPECT_EQ(manager->cachedFile(local, knownEntry.md5, QStringLiteral("mp4")), known);
    EXPECT_EQ(manager->cachedFile(root + QStringLiteral("/absent.mp4"), knownEntry.md5, QString()), known);
    // Nobody has it: the name to store it under, in the media cache folder.
    EXPECT_EQ(manager->cachedFile(local, unknown, QStringLiteral("mp4")),
              mediaFolder + QStringLiteral("/SExwASMaFFjlUOOdvzRELQ$$.mp4"));
    EXPECT_EQ(manager->cachedFile(local, unknown, QString()),
              mediaFolder + QStringLiteral("/SExwASMaFFjlUOOdvzRELQ$$"));
    EXPECT_TRUE(QFileInfo(mediaFolder).isDir());
}

TEST_F(OvMD5CacheTest, CachedFileChecksKnownFileAgain)
{
    auto manager = makeManager();
    const QDateTime t0(QDate(2024, 1, 1), QTime(8, 0));
    const QString known = writeFile(QStringLiteral("known.mp4"), "wanted content", t0);
    OvMD5CacheEntry entry;
    ASSERT_TRUE(manager->updateEntry(known, entry));
    writeFile(QStringLiteral("known.mp4"), "other content!", t0.addSecs(10));
    EXPECT_EQ(manager->cachedFile(root + QStringLiteral("/x.mp4"), entry.md5, QStringLiteral("mp4")),
              *mediaCache + QLatin1Char('/') + OvMD5CacheManager::digestFolderName(entry.md5)
                  + QStringLiteral(".mp4"));
}

TEST_F(OvMD5CacheTest, CachedFileRefusesUnsafeInput)
{
    auto manager = makeManager();
    const QByteArray digest = QByteArray::fromHex("484c7001231a1458e550e39dbf34442d");
    const QString somewhere = root + QStringLiteral("/x.mp4");
    struct Case { const char *suffix; bool accepted; };
    const Case cases[] = {
        {"mp4", true},          {"MOV", true},          {"", true},
        {"0123456789abcdef", true}, {"0123456789abcdefg", false}, {"mp4/../../x", false},
        {"..", false},          {"/", false},           {"mp4\\x", false},
        {"a b", false},         {"tar.gz", false},      {"mp4\n", false},
        {"m\xc3\xbc", false},   {".mp4", false},
    };
    for (const Case &c : cases) {
        const QString result = manager->cachedFile(somewhere, digest, QString::fromUtf8(c.suffix));
        EXPECT_EQ(!result.isEmpty(), c.accepted) << c.suffix;
        if (!result.isEmpty()) {
            EXPECT_EQ(QFileInfo(result).absolutePath(), *mediaCache) << c.suffix;
        }
    }
    EXPECT_TRUE(manager->cachedFile(somewhere, QByteArray(15, 'x'), QStringLiteral("mp4")).isEmpty());
    EXPECT_TRUE(manager->cachedFile(somewhere, QByteArray(), QStringLiteral("mp4")).isEmpty());
    EXPECT_TRUE(manager->cachedFile(somewhere, QByteArray(64, 'x'), QStringLiteral("mp4")).isEmpty());

    for (const QString &setting : {QString(), QStringLiteral("MediaCache"), QStringLiteral("rel/MediaCache")}) {
        *mediaCache = setting;
        EXPECT_TRUE(manager->cachedFile(somewhere, digest, QStringLiteral("mp4")).isEmpty())
            << setting.toStdString();
    }
}

TEST_F(OvMD5CacheTest, ClearingOwnFolderKeepsIndexAndEntries)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("p.jpg"), "picture");
    const QString thumb = manager->thumbnailPath(path);
    writeFile(QStringLiteral("AppData/FileCache/") + QFileInfo(QFileInfo(thumb).path()).fileName()
                  + QStringLiteral("/thumbnail.jpg"), "jpeg");
    writeFile(QStringLiteral("AppData/FileCache/stray.txt"), "stray");
    writeFile(QStringLiteral("AppData/FileCache/old_cache.dat.bak"), "kept by name");

    EXPECT_TRUE(manager->clearCache(0x2, QString()));
    EXPECT_TRUE(QFileInfo::exists(indexFile()));
    EXPECT_TRUE(QFileInfo::exists(cacheDir() + QStringLiteral("/old_cache.dat.bak")));
    EXPECT_FALSE(QFileInfo::exists(cacheDir() + QStringLiteral("/stray.txt")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(thumb).path()));
    EXPECT_FALSE(manager->entry(path).isEmpty());
    // The next request makes the folder again.
    EXPECT_EQ(manager->thumbnailPath(path), thumb);
    EXPECT_TRUE(QFileInfo(QFileInfo(thumb).path()).isDir());
}

TEST_F(OvMD5CacheTest, ClearingMediaCacheFolder)
{
    auto manager = makeManager();
    const QString media = *mediaCache;
    writeFile(QStringLiteral("media/MediaCache/a.mp4"), "a");
    writeFile(QStringLiteral("media/MediaCache/sub/b.mp4"), "b");
    writeFile(QStringLiteral("media/MediaCache/.hidden"), "hidden entries are not listed");
    writeFile(QStringLiteral("media/MediaCache/cache.dat"), "index");
    writeFile(QStringLiteral("outside/keep.txt"), "outside");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside"), media + QStringLiteral("/link")));

    EXPECT_TRUE(manager->clearCache(0x1, QString())); // empty text: the setting
    EXPECT_FALSE(QFileInfo::exists(media + QStringLiteral("/a.mp4")));
    EXPECT_FALSE(QFileInfo::exists(media + QStringLiteral("/sub")));
    EXPECT_FALSE(QFileInfo(media + QStringLiteral("/link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("/.hidden")));
    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("/cache.dat")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/outside/keep.txt")));

    // A folder given explicitly wins over the setting.
    writeFile(QStringLiteral("other/MediaCache/c.mp4"), "c");
    writeFile(QStringLiteral("media/MediaCache/d.mp4"), "d");
    EXPECT_TRUE(manager->clearCache(0x1, root + QStringLiteral("/other/MediaCache")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/other/MediaCache/c.mp4")));
    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("/d.mp4")));
    // A missing folder is nothing to do.
    EXPECT_TRUE(manager->clearCache(0x1, root + QStringLiteral("/none/MediaCache")));
}

TEST_F(OvMD5CacheTest, ClearingRefusesFoldersThatAreNotMediaCaches)
{
    auto manager = makeManager();
    const QString precious = writeFile(QStringLiteral("Documents/precious.txt"), "keep");
    const QString path = writeFile(QStringLiteral("e.mp4"), "entry");
    OvMD5CacheEntry entry;
    ASSERT_TRUE(manager->updateEntry(path, entry));
    const QString refused[] = {
        QString(),                            // empty setting
        root + QStringLiteral("/Documents"),  // not a media cache folder
        QStringLiteral("Documents"),          // relative
    };
    for (const QString &folder : refused) {
        *mediaCache = folder;
        EXPECT_FALSE(manager->clearCache(0x1, QString())) << folder.toStdString();
        EXPECT_FALSE(manager->clearCache(0x1 | 0x2, folder)) << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(precious));
    }
    EXPECT_FALSE(manager->entry(path).isEmpty()); // purge ran, the entry stayed
}

TEST_F(OvMD5CacheTest, DedicatedMediaCacheFolderRule)
{
    const QString home = QDir::homePath();
    struct Case { QString folder; bool dedicated; };
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("//"), false},
        {home, false},
        {home + QStringLiteral("/"), false},
        {QFileInfo(home).path(), false},
        {QStringLiteral("/MediaCache/.."), false},
        {home + QStringLiteral("/MediaCache/.."), false},
        {QStringLiteral("MediaCache"), false},
        {QStringLiteral("./MediaCache"), false},
        {home + QStringLiteral("/Videos"), false},
        {QStringLiteral("/data/MediaCache"), true},
        {QStringLiteral("/data/mediacache/"), true},
        {home + QStringLiteral("/Orvane/MediaCache"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvMD5CacheManager::isDedicatedMediaCacheFolder(c.folder), c.dedicated)
            << '"' << c.folder.toStdString() << '"';
}

TEST_F(OvMD5CacheTest, UnreadableFileHasNoFingerprint)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("locked.mp4"), "secret");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    OvMD5CacheEntry entry;
    EXPECT_FALSE(manager->updateEntry(path, entry));
    EXPECT_TRUE(manager->cacheFolder(path).isEmpty());
}

TEST_F(OvMD5CacheTest, ManyThreadsShareTheManager)
{
    auto manager = makeManager();
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << writeFile(QStringLiteral("t/%1.bmp").arg(i), QByteArray(200000 + i % 2, char('a' + i % 2)));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                const QString &path = paths[(t + round) % paths.size()];
                const QString folder = manager->cacheFolder(path);
                if (folder.isEmpty())
                    ++failures;
                if (round % 7 == 0)
                    manager->save();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(manager->entries().size(), 8);
    // Equal contents, equal digests: two folders in all.
    QSet<QString> folders;
    for (const QString &path : paths)
        folders.insert(manager->cacheFolder(path));
    EXPECT_EQ(folders.size(), 2);
}

TEST_F(OvMD5CacheTest, LowDiskWarningReachesMainThread)
{
    struct Shown { QString title, text; bool onMainThread; };
    std::vector<Shown> shown;
    OvMD5CacheManager::setLowDiskWarningHandler([&](const QString &title, const QString &text) {
        shown.push_back({title, text, QThread::currentThread() == qApp->thread()});
    });

    { OvMD5CacheManager plenty(environment(OvMD5CacheManager::lowDiskThreshold)); }
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());

    { OvMD5CacheManager low(environment(OvMD5CacheManager::lowDiskThreshold - 1)); }
    EXPECT_TRUE(shown.empty()); // never shown from inside the constructor
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(shown[0].text, QStringLiteral("[/srv]盘空间不足, 请及时清理，以防无法正常使用本软件。"));
    EXPECT_TRUE(shown[0].onMainThread);

    // First use on a worker thread: still shown on the main thread.
    std::thread worker([this] { OvMD5CacheManager low(environment(1000)); });
    worker.join();
    QElapsedTimer timer;
    timer.start();
    while (shown.size() < 2 && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].onMainThread);

    OvMD5CacheManager::setLowDiskWarningHandler({});
}

TEST_F(OvMD5CacheTest, UnknownFreeSpaceGivesNoWarning)
{
    int calls = 0;
    OvMD5CacheManager::setLowDiskWarningHandler([&](const QString &, const QString &) { ++calls; });
    auto env = environment(0);
    env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
    { OvMD5CacheManager manager(env); }
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    OvMD5CacheManager::setLowDiskWarningHandler({});
}

TEST(OvMD5CacheInstance, ProcessWideManagerLivesUnderAppData)
{
    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
    qputenv("XDG_DATA_HOME", (xdg.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (xdg.path() + QStringLiteral("/cache")).toLocal8Bit());
    OvMD5CacheManager *manager = Instance<OvMD5CacheManager>::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Instance<OvMD5CacheManager>::instance(), manager);
    EXPECT_TRUE(manager->cacheDirPath().startsWith(xdg.path() + QStringLiteral("/data/")));
    EXPECT_TRUE(manager->cacheDirPath().endsWith(QStringLiteral("/FileCache")));
    EXPECT_TRUE(QFileInfo::exists(manager->cacheDirPath() + QStringLiteral("/cache.dat")));
}
