#include "ovconfig/OvConfigFile.h"
#include "ovconfig/OvConfigWriteLock.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvSmallMount.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <atomic>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

class OvConfigerTest : public ::testing::Test
{
protected:
    OvConfigLocations where() const
    {
        OvConfigLocations w = OvConfigLocations::underRoot(m_root.path());
        w.appName = "OrvaneTest";
        return w;
    }

    std::unique_ptr<OvConfiger> loadedStore() const
    {
        auto store = std::make_unique<OvConfiger>(where());
        store->loadConfig();
        return store;
    }

    QTemporaryDir m_root;
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A map of one key whose value is written by `value`.
template <typename WriteValue>
QByteArray oneEntryMap(const QString& key, WriteValue&& value)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << quint32(1) << key;
    value(out);
    return payload;
}

// A date-time value of 2020-01-02 in the named zone, as Qt writes one.
QByteArray dateTimeInZone(const QString& zone)
{
    return oneEntryMap("When", [&](QDataStream& out) {
        out << quint32(QMetaType::QDateTime) << qint8(0) << qint64(2458851) << quint32(0) << qint8(3) << zone;
    });
}

} // namespace

TEST_F(OvConfigerTest, MissingKeysReadAsEmptyValues)
{
    auto store = loadedStore();
    EXPECT_EQ(store->loadStatus(), OvConfiger::LoadStatus::NewStore);
    EXPECT_FALSE(store->getConfigBool("RealMode"));
    EXPECT_EQ(store->getConfigInt("Volume"), 0);
    EXPECT_EQ(store->getConfigInt64("Volume"), 0);
    EXPECT_TRUE(store->stringValue("LastOpenDir").isEmpty());
    EXPECT_TRUE(store->getConfigByteArray("CentralCtrlData").isEmpty());
    EXPECT_TRUE(store->getConfigStringList("CentralCtrlImgData").isEmpty());
    EXPECT_FALSE(store->getConfigVariant("Nothing").isValid());
    EXPECT_FALSE(QFile::exists(store->settingsFile())) << "reading alone never writes";
}

TEST_F(OvConfigerTest, ReadsPreferGetterThenStoredThenDefault)
{
    auto store = loadedStore();
    store->registerItem("Volume", 80);
    EXPECT_EQ(store->getConfigInt("Volume"), 80);
    EXPECT_FALSE(store->isStored("Volume")) << "a default is no value of the key's own";
    store->setConfigValue("Volume", 35);
    EXPECT_EQ(store->getConfigInt("Volume"), 35);
    EXPECT_TRUE(store->isStored("Volume"));
    store->removeConfigValue("Volume");
    EXPECT_EQ(store->getConfigInt("Volume"), 80) << "the default again";
    EXPECT_FALSE(store->isStored("Volume"));
    store->setConfigValue("Volume", 35);

    int calls = 0;
    store->setValueGetter("Volume", [&] { ++calls; return QVariant(QStringLiteral("12")); });
    EXPECT_EQ(store->getConfigInt("Volume"), 12);
    EXPECT_EQ(store->stringValue("Volume"), "12");
    EXPECT_EQ(calls, 2) << "the getter is asked on every read";
}

TEST_F(OvConfigerTest, GetterMayReadOtherSettings)
{
    auto store = loadedStore();
    store->setConfigValue("Base", 20);
    OvConfiger* raw = store.get();
    store->registerItem("Derived", QVariant(), 0, st_ConfigItem::Local,
                        [raw] { return raw->getConfigInt("Base") * 2; });
    EXPECT_EQ(store->getConfigInt("Derived"), 40);
}

TEST_F(OvConfigerTest, ValuesSurviveARestartExceptRunTimeKeys)
{
    {
        auto first = loadedStore();
        first->setConfigValue("RealMode", true);
        first->setConfigValue("LastOpenDir", QStringLiteral("/media/shows"));
        first->setConfigValue("CentralCtrlData", QByteArray("{\"m\":[]}"));
        first->setConfigValue("CentralCtrlImgData", QStringList{"a.png", "b.png"});
        first->setConfigValue("TotalBytes", qint64(1) << 40);
        first->setConfigValue("RT_Locked", true);
        EXPECT_TRUE(first->getConfigBool("RT_Locked"));
    }
    auto second = loadedStore();
    EXPECT_EQ(second->loadStatus(), OvConfiger::LoadStatus::Loaded);
    EXPECT_TRUE(second->getConfigBool("RealMode"));
    EXPECT_EQ(second->stringValue("LastOpenDir"), "/media/shows");
    EXPECT_EQ(second->getConfigByteArray("CentralCtrlData"), QByteArray("{\"m\":[]}"));
    EXPECT_EQ(second->getConfigStringList("CentralCtrlImgData"), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(second->getConfigInt64("TotalBytes"), qint64(1) << 40);
    EXPECT_FALSE(second->getConfigBool("RT_Locked"));
}

TEST_F(OvConfigerTest, TwoStoresOnOneFileKeepEachOthersKeys)
{
    auto daemon = loadedStore();
    auto program = loadedStore();
    daemon->setConfigValue("OrvaneDeviceRole", 8);
    program->setConfigValue("Volume", 50);
    program->removeConfigValue("Nothing");

    auto later = loadedStore();
    EXPECT_EQ(later->getConfigInt("OrvaneDeviceRole"), 8);
    EXPECT_EQ(later->getConfigInt("Volume"), 50);
    EXPECT_EQ(program->getConfigInt("OrvaneDeviceRole"), 8) << "a write takes in the other's keys";
}

TEST_F(OvConfigerTest, WriteIsAtomicAndPrivate)
{
    auto store = loadedStore();
    store->setConfigValue("Password", QStringLiteral("x"));
    const QString file = store->settingsFile();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QStringList names = filesIn(QFileInfo(file).absolutePath());
    for (const QString& name : names)
        EXPECT_TRUE(name == "OvConfig.dat" || name.endsWith(".lock")) << name.toStdString();
}

TEST_F(OvConfigerTest, FailedWriteIsReportedAndKeepsTheValueInMemory)
{
    QDir().mkpath(where().configHome);
    QFile blocker(where().configHome + "/Orvane");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the settings folder belongs";
    blocker.close();
    auto store = loadedStore();
    store->setConfigValue("Volume", 4);
    EXPECT_TRUE(store->lastSaveFailed());
    EXPECT_EQ(store->getConfigInt("Volume"), 4);
}

TEST_F(OvConfigerTest, FailedWriteLeavesTheOldFileWhole)
{
    auto store = loadedStore();
    store->setConfigValue("Password", QStringLiteral("x"));
    const QString file = store->settingsFile();
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QFile::setPermissions(QFileInfo(file).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    store->setConfigValue("Password", QStringLiteral("y"));
    QFile::setPermissions(QFileInfo(file).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFileInfo(QFileInfo(file).absolutePath()).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_TRUE(store->lastSaveFailed());
    EXPECT_EQ(store->stringValue("Password"), "y") << "kept in memory";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(OvConfigerTest, DamagedFileIsSetAsideAndReported)
{
    const QString file = where().settingsFile();
    {
        auto store = loadedStore();
        store->setConfigValue("Volume", 70);
    }
    QByteArray bytes;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    OvConfiger store(where());
    QSignalSpy failed(&store, &OvConfiger::loadFailed);
    EXPECT_FALSE(store.loadConfig());
    EXPECT_EQ(store.loadStatus(), OvConfiger::LoadStatus::SetAside);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(store.lastError().isEmpty());
    const QString aside = store.setAsideFile();
    ASSERT_FALSE(aside.isEmpty());
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(store.getConfigInt("Volume"), 0);

    store.setConfigValue("Volume", 5);
    OvConfiger again(where());
    EXPECT_TRUE(again.loadConfig());
    EXPECT_EQ(again.getConfigInt("Volume"), 5);
}

TEST_F(OvConfigerTest, TruncatedAndForeignFilesAreSetAside)
{
    const QByteArray good = OvConfigFile::encode({{"Volume", 3}});
    const QByteArray samples[] = {good.left(good.size() - 5), QByteArray("[General]\nVolume=3\n"),
                                  QByteArray()};
    for (const QByteArray& sample : samples) {
        QDir().mkpath(QFileInfo(where().settingsFile()).absolutePath());
        QFile f(where().settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sample);
        f.close();
        OvConfiger store(where());
        EXPECT_FALSE(store.loadConfig());
        EXPECT_EQ(store.loadStatus(), OvConfiger::LoadStatus::SetAside);
        EXPECT_FALSE(QFile::exists(where().settingsFile()));
    }
}

TEST_F(OvConfigerTest, NewerFormatIsNeverOverwritten)
{
    QByteArray bytes = OvConfigFile::encode({{"Volume", 3}});
    bytes[7] = char(OvConfigFile::kFormatVersion + 1);
    QDir().mkpath(QFileInfo(where().settingsFile()).absolutePath());
    {
        QFile f(where().settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    OvConfiger store(where());
    EXPECT_FALSE(store.loadConfig());
    EXPECT_EQ(store.loadStatus(), OvConfiger::LoadStatus::NewerFormat);
    store.setConfigValue("Volume", 9);
    EXPECT_TRUE(store.lastSaveFailed());
    QFile f(where().settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(OvConfigerTest, ChangeNotificationNamesChangedKeysOnly)
{
    auto store = loadedStore();
    QSignalSpy changed(store.get(), &OvConfiger::configChanged);
    store->setConfigValue("ShutDownTime", 3600);
    store->setConfigValue("ShutDownTime", 3600);
    store->setConfigValue("RT_Locked", true);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toStringList(), QStringList{"ShutDownTime"});
    EXPECT_EQ(changed.at(1).at(0).toStringList(), QStringList{"RT_Locked"});
}

TEST_F(OvConfigerTest, RolesLocalKeysAndEnumerationHideSecrets)
{
    auto store = loadedStore();
    store->registerItem("Volume", 80, 2 | 4);
    store->registerItem("EquipmentName", QStringLiteral("stage"), 16);
    store->registerItem("OrvanePassword", QString(), 2, st_ConfigItem::Local | st_ConfigItem::Secret);
    store->registerItem("SharedOnly", 1, 8, 0);
    store->setConfigValue("Volume", 10);

    EXPECT_EQ(store->syncRoles("Volume"), 6u);
    EXPECT_EQ(store->syncRoles("Unknown"), 0u);
    EXPECT_EQ(store->getLocalConfigKey(), (QStringList{"EquipmentName", "Volume"}));
    EXPECT_TRUE(store->isSecret("OrvanePassword"));

    QStringList keys;
    QVariantList values;
    store->enumConfig([&](const QString& key, const st_ConfigItem& item) {
        keys << key;
        values << item.value;
    });
    EXPECT_EQ(keys, (QStringList{"EquipmentName", "SharedOnly", "Volume"}));
    EXPECT_EQ(values, (QVariantList{QStringLiteral("stage"), 1, 10}));
}

TEST_F(OvConfigerTest, FoldersLieUnderTheXdgRootsAndAreCreated)
{
    auto store = loadedStore();
    const QString root = m_root.path();
    const struct { QString path; QString expected; } folders[] = {
        {store->getAppDataPath(), root + "/data/Orvane"},
        {store->getAppDataDumpPath(), root + "/data/Orvane/Dump"},
        {store->getProjectBinaryPath(), root + "/data/Orvane/ProjectData"},
        {store->getKVPicPath(), root + "/data/Orvane/KVPic"},
        {store->getDefaultMsgLogPath(), root + "/data/OrvaneTest/Log"},
        {store->getCachePath(), root + "/cache/Orvane"},
        {store->getUserDocumentsPath(), root + "/docs/Orvane"},
        {store->getRemoteProjectPath(), root + "/docs/Orvane/RemoteProject"},
        {store->getConfigPath(), root + "/config/Orvane"},
    };
    for (const auto& folder : folders) {
        EXPECT_EQ(folder.path, folder.expected);
        EXPECT_TRUE(QFileInfo(folder.path).isDir()) << folder.path.toStdString();
    }
    EXPECT_EQ(store->getApplicationInstallPath(), root + "/bin");
}

TEST_F(OvConfigerTest, EnvironmentRedirectsEveryLocation)
{
    const QByteArray names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(names[i]);
        qputenv(names[i], (m_root.path() + "/env" + QString::number(i)).toLocal8Bit());
    }
    const OvConfigLocations w = OvConfigLocations::fromEnvironment("HKEY_CURRENT_USER\\SOFTWARE\\Orvane Y4");
    for (int i = 0; i < 4; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);

    EXPECT_EQ(w.product, "Orvane Y4");
    EXPECT_EQ(w.settingsFile(), m_root.path() + "/env0/Orvane Y4/OvConfig.dat");
    EXPECT_EQ(w.dataHome, m_root.path() + "/env1");
    EXPECT_EQ(w.cacheHome, m_root.path() + "/env2");
    EXPECT_EQ(w.documentsHome, m_root.path() + "/env3");
    EXPECT_EQ(w.installDir, QCoreApplication::applicationDirPath());
}

TEST(OvConfigLocations, RootNamesCannotLeaveTheConfigFolder)
{
    EXPECT_EQ(OvConfigLocations::productFromRoot("HKEY_CURRENT_USER\\SOFTWARE\\.."), "Orvane");
    EXPECT_EQ(OvConfigLocations::productFromRoot(""), "Orvane");
    EXPECT_EQ(OvConfigLocations::productFromRoot("HKEY_CURRENT_USER/SOFTWARE/Show"), "Show");
}

TEST_F(OvConfigerTest, ConcurrentReadersAndWritersStayConsistent)
{
    auto store = loadedStore();
    store->registerItem("Counter", 0);
    std::atomic<bool> bad{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                store->setConfigValue(QStringLiteral("T%1").arg(t), i);
                store->setConfigValue(QStringLiteral("RT_T%1").arg(t), i);
                if (store->getConfigInt(QStringLiteral("T%1").arg(t)) != i)
                    bad = true;
                store->getLocalConfigKey();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(bad);
    auto reread = loadedStore();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(reread->getConfigInt(QStringLiteral("T%1").arg(t)), 49);
}

TEST(OvConfigerInstance, OneObjectAndRootFixedAfterFirstUse)
{
    QTemporaryDir root;
    qputenv("XDG_CONFIG_HOME", (root.path() + "/c").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + "/d").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root.path() + "/k").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (root.path() + "/o").toLocal8Bit());
    OvConfiger::setDefaultRegRoot("HKEY_CURRENT_USER\\SOFTWARE\\OrvaneTestRoot");
    OvConfiger* first = OvConfiger::instance();
    EXPECT_EQ(first, OvConfiger::instance());
    EXPECT_NE(first->loadStatus(), OvConfiger::LoadStatus::NotLoaded);
    EXPECT_TRUE(first->settingsFile().startsWith(root.path() + "/c/OrvaneTestRoot/"));
    OvConfiger::setDefaultRegRoot("HKEY_CURRENT_USER\\SOFTWARE\\Other");
    EXPECT_EQ(OvConfiger::defaultRegRoot(), "HKEY_CURRENT_USER\\SOFTWARE\\OrvaneTestRoot");
}

// A file that fails to parse is set aside like a damaged one, even when its
// checksum is valid: a list of 2^31-1 entries aborted the program at load, a
// date-time with an unknown zone crashed the next write, and a zone naming a
// FIFO hung the reader.
TEST_F(OvConfigerTest, CraftedFilesWithAValidChecksumAreSetAside)
{
    const QString fifo = m_root.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case
    {
        const char* what;
        QByteArray payload;
    };
    const Case cases[] = {
        {"list of 2^31-1 entries", oneEntryMap("List", [](QDataStream& out) {
             out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(0x7FFFFFFF);
         })},
        {"map of 2^32-1 entries", QByteArray::fromHex("ffffffff")},
        {"date-time in an unknown zone", dateTimeInZone("Nowhere/Bogus")},
        {"date-time in a zone naming a FIFO", dateTimeInZone("../../../../../.." + fifo)},
        {"zone kind 7", oneEntryMap("When", [](QDataStream& out) {
             out << quint32(QMetaType::QDateTime) << qint8(1) << qint64(0) << quint32(0) << qint8(7);
         })},
        {"picture with a huge header", oneEntryMap("Logo", [](QDataStream& out) {
             out << quint32(QMetaType::QImage) << qint8(0) << qint32(1) << quint32(0x89504E47u)
                 << quint32(0x0D0A1A0Au) << quint32(13) << quint32(0x49484452u) << quint32(100000)
                 << quint32(100000) << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0) << quint32(0);
         })},
    };
    for (const Case& c : cases) {
        QDir().mkpath(QFileInfo(where().settingsFile()).absolutePath());
        // The checksum only says the file was written whole, not what it holds.
        const QByteArray bytes = OvConfigFile::fileAround(c.payload);
        {
            QFile f(where().settingsFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        OvConfiger store(where());
        EXPECT_FALSE(store.loadConfig()) << c.what;
        EXPECT_EQ(store.loadStatus(), OvConfiger::LoadStatus::SetAside) << c.what;
        EXPECT_TRUE(store.lastError().contains("damaged settings map")) << store.lastError().toStdString();
        QFile kept(store.setAsideFile());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(kept.readAll(), bytes) << c.what;
        kept.remove();

        store.setConfigValue("Volume", 4);
        OvConfiger again(where());
        EXPECT_TRUE(again.loadConfig()) << c.what;
        EXPECT_EQ(again.getConfigInt("Volume"), 4) << c.what;
        QFile::remove(where().settingsFile());
    }
}

TEST_F(OvConfigerTest, DateTimesInAnyZoneSurviveAWrite)
{
    const QDateTime berlin(QDate(2021, 5, 6), QTime(7, 8), QTimeZone("Europe/Berlin"));
    const QDateTime broken(QDate(2021, 5, 6), QTime(7, 8), QTimeZone("Nowhere/Bogus"));
    {
        auto store = loadedStore();
        store->setConfigValue("Berlin", berlin);
        store->setConfigValue("Broken", broken);
        store->setConfigValue("After", 1);
    }
    auto store = loadedStore();
    EXPECT_EQ(store->loadStatus(), OvConfiger::LoadStatus::Loaded);
    EXPECT_EQ(store->value("Berlin").toDateTime(), berlin);
    EXPECT_FALSE(store->value("Broken").toDateTime().isValid());
    EXPECT_EQ(store->getConfigInt("After"), 1);
}

TEST(OvConfigWriteLock, IsTheKernelsLockOnTheOpenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.lock");
    OvConfigWriteLock first(path);
    ASSERT_TRUE(first.tryLock(0)) << first.errorString().toStdString();
    OvConfigWriteLock second(path);
    EXPECT_FALSE(second.tryLock(0));
    EXPECT_FALSE(second.tryLock(30));
    first.unlock();
    EXPECT_TRUE(second.tryLock(0));
    EXPECT_TRUE(QFile::exists(path));
}

// A writer killed while it holds the lock leaves at most a file behind; the
// next writer takes the lock at once.
TEST(OvConfigWriteLock, DeadHoldersLockIsFreeAtOnce)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("settings.lock"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Only async-signal-safe calls after fork.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    OvConfigWriteLock lock(QFile::decodeName(path));
    EXPECT_FALSE(lock.tryLock(0)) << "the live holder's lock is respected";
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(lock.tryLock(0)) << lock.errorString().toStdString();
}

TEST_F(OvConfigerTest, LeftOverLockFileDoesNotHoldWritersUp)
{
    auto store = loadedStore();
    store->setConfigValue("Volume", 1);
    // What a writer killed under the old scheme left: a lock file naming a process.
    QFile stale(store->settingsFile() + ".lock");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\nOrvane\nhost\n");
    stale.close();
    OvConfigWriteLock probe(stale.fileName());
    EXPECT_TRUE(probe.tryLock(0));
    probe.unlock();
    store->setConfigValue("Volume", 2);
    EXPECT_FALSE(store->lastSaveFailed());
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 2);
}

// The calls the project, schedule and command code makes, one row each: every
// typed read of a stored value, of a value that does not convert and of a
// missing key, and what the getter of an item changes.
TEST_F(OvConfigerTest, TheTypedReadsTheCommandsRelyOn)
{
    auto store = loadedStore();
    struct Row
    {
        const char* read;
        std::function<QVariant(const QString&)> call;
        QVariant stored;
        QVariant expected;
        QVariant notConverting;  // stored under another key: reads as the fallback
        QVariant fallback;
    };
    OvConfiger* s = store.get();
    const Row rows[] = {
        {"bool", [s](const QString& k) { return QVariant(s->getConfigBool(k)); }, true, true, QVariantList{1}, false},
        {"int", [s](const QString& k) { return QVariant(s->getConfigInt(k)); }, 40, 40, QStringLiteral("x"), 0},
        {"int64", [s](const QString& k) { return QVariant(s->getConfigInt64(k)); }, qint64(1) << 40,
         qint64(1) << 40, QStringLiteral("x"), qint64(0)},
        {"text", [s](const QString& k) { return QVariant(s->stringValue(k)); }, QStringLiteral("Display"),
         QStringLiteral("Display"), QVariantMap{{"a", 1}}, QString()},
        {"bytes", [s](const QString& k) { return QVariant(s->getConfigByteArray(k)); }, QByteArray("\x01\x02", 2),
         QByteArray("\x01\x02", 2), QVariantMap{{"a", 1}}, QByteArray()},
        {"text list", [s](const QString& k) { return QVariant(s->getConfigStringList(k)); },
         QStringList{"a", "b"}, QStringList{"a", "b"}, QVariantMap{{"a", 1}}, QStringList()},
        {"enumeration", [s](const QString& k) { return QVariant(int(s->getConfigEnum<Qt::AlignmentFlag>(k))); }, 4, 4,
         QStringLiteral("x"), 0},
        {"variant", [s](const QString& k) { return s->getConfigVariant(k); }, QVariantMap{{"k", 1}},
         QVariantMap{{"k", 1}}, QVariant(), QVariant()},
    };
    for (const Row& row : rows) {
        const QString key = QStringLiteral("Stored_%1").arg(row.read);
        store->setConfigValue(key, row.stored);
        EXPECT_EQ(row.call(key), row.expected) << row.read << ": the next read returns what was written";
        EXPECT_EQ(row.call(QStringLiteral("Missing_%1").arg(row.read)), row.fallback) << row.read;
        if (row.notConverting.isValid()) {
            const QString odd = QStringLiteral("Odd_%1").arg(row.read);
            store->setConfigValue(odd, row.notConverting);
            EXPECT_EQ(row.call(odd), row.fallback) << row.read << ": a value that does not convert";
        }
        // With a getter the getter's result is the value, converted to the asked type.
        store->registerItem(key, QVariant(), 0, st_ConfigItem::Local, [&row] { return row.stored; });
        store->setConfigValue(key, QVariant());
        EXPECT_EQ(row.call(key), row.expected) << row.read << " through the getter";
    }

    // Role words, local keys, enumeration and the folders.
    store->registerItem("RoleShared", 1, 0x2 | 0x8);
    store->registerItem("NotLocal", 1, 0x4, 0);
    EXPECT_EQ(store->syncRoles("RoleShared"), 0xAu);
    EXPECT_EQ(store->syncRoles("NoSuchKey"), 0u);
    EXPECT_TRUE(store->getLocalConfigKey().contains("RoleShared"));
    EXPECT_FALSE(store->getLocalConfigKey().contains("NotLocal"));
    QMap<QString, quint32> roles;
    store->enumConfig([&roles](const QString& key, const st_ConfigItem& item) { roles.insert(key, item.role); });
    EXPECT_EQ(roles.value("RoleShared"), 0xAu);
    EXPECT_EQ(roles.value("NotLocal"), 0x4u);
    for (const QString& folder : {store->getAppDataPath(), store->getProjectBinaryPath()}) {
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_FALSE(folder.endsWith('/')) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
}

// A full disk: the save that cannot be written fails and says so, and the
// settings file keeps every setting of the last save, instead of becoming
// an empty file set aside as damaged at the next start.
TEST(OvConfigerFullDisk, TheSettingsFileKeepsEverySettingWhenTheDiskIsFull)
{
    OvSmallMount disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    OvConfigLocations where = OvConfigLocations::underRoot(disk.path());
    where.appName = "OrvaneTest";
    {
        OvConfiger store(where);
        store.loadConfig();
        store.setConfigValue("Volume", 42);
        store.setConfigValue("LastOpenDir", QStringLiteral("/shows"));
        ASSERT_FALSE(store.lastSaveFailed());
        disk.fill();
        store.setConfigValue("Volume", 43);
        EXPECT_TRUE(store.lastSaveFailed());
    }
    disk.empty();
    OvConfiger restarted(where);
    restarted.loadConfig();
    EXPECT_EQ(restarted.loadStatus(), OvConfiger::LoadStatus::Loaded);
    EXPECT_EQ(restarted.getConfigInt("Volume"), 42);
    EXPECT_EQ(restarted.stringValue("LastOpenDir"), QStringLiteral("/shows"));
}

namespace SaveSpacingTest {

// Runs `work` inside an event loop, as the program runs, and turns the loop
// until `ms` have passed since it started.
void inEventLoop(const std::function<void()>& work, int ms)
{
    QEventLoop loop;
    QTimer::singleShot(0, [&] { work(); });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace SaveSpacingTest

// A fader's sweep: the first change is written at once (by the writer
// thread), the steps after it wait for one write at the end of the spacing,
// which holds the last step.
TEST_F(OvConfigerTest, ASweepOfChangesInTheEventLoopIsWrittenOnceItsSpacingEnds)
{
    auto store = loadedStore();
    int seenWithinTheSpacing = -1;
    SaveSpacingTest::inEventLoop(
        [&] {
            for (int volume = 1; volume <= 50; ++volume)
                store->setConfigValue("Volume", volume);
            QTimer::singleShot(50, [&] { seenWithinTheSpacing = loadedStore()->getConfigInt("Volume"); });
        },
        600);
    // The first write carries the steps made before the writer came to it
    // (when it comes is the writer thread's), never anything but a step.
    EXPECT_GE(seenWithinTheSpacing, 0);
    EXPECT_LE(seenWithinTheSpacing, 50);
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 50) << "the last step was written when the spacing ended";
    EXPECT_EQ(store->getConfigInt("Volume"), 50);
}

// The window's thread never waits for the settings file: while another
// writer holds the file's lock a change made there returns at once and reads
// back from the store; the file gets it once the lock is free, and what the
// file brought from the other writer is told on the store's thread.
TEST_F(OvConfigerTest, ChangesOnTheStoresRunningThreadNeverWaitForTheFile)
{
    auto store = loadedStore();
    loadedStore()->setConfigValue("LastOpenDir", QStringLiteral("/from/another"));
    QSignalSpy told(store.get(), &OvConfiger::configChanged);
    OvConfigWriteLock other(store->settingsFile() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    int onDiskRightAfter = -1;
    int readBack = -1;
    SaveSpacingTest::inEventLoop(
        [&] {
            store->setConfigValue("Volume", 7);
            onDiskRightAfter = loadedStore()->getConfigInt("Volume");
            readBack = store->getConfigInt("Volume");
            other.unlock();
        },
        20);
    EXPECT_NE(onDiskRightAfter, 7) << "the call returned before the write";
    EXPECT_EQ(readBack, 7);
    store->flush();
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 7);
    EXPECT_EQ(loadedStore()->stringValue("LastOpenDir"), QStringLiteral("/from/another")) << "merged, not replaced";
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->stringValue("LastOpenDir") == QStringLiteral("/from/another"); }));
    QStringList keys;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        keys.clear();
        for (const QList<QVariant> &signal : told)
            keys << signal.at(0).toStringList();
        return keys.contains(QStringLiteral("LastOpenDir"));
    })) << qPrintable(keys.join(' '));
}

// A store that goes while its writes wait (the writer thread's, or one for
// the end of a spacing) leaves them on disk.
TEST_F(OvConfigerTest, AStoreThatGoesLeavesItsWaitingChangesOnDisk)
{
    SaveSpacingTest::inEventLoop(
        [&] {
            auto store = loadedStore();
            store->setConfigValue("Volume", 1);
            store->setConfigValue("Volume", 2);
            store->setConfigValue("LastOpenDir", QStringLiteral("/last"));
        },
        20);
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 2);
    EXPECT_EQ(loadedStore()->stringValue("LastOpenDir"), QStringLiteral("/last"));
}

// Waiting changes are never lost: flush writes them at once, a reload of
// the file writes them first, and outside an event loop nothing waits.
TEST_F(OvConfigerTest, WaitingChangesAreWrittenByFlushAndBeforeAReload)
{
    auto store = loadedStore();
    int flushed = -1;
    int reloaded = -1;
    SaveSpacingTest::inEventLoop(
        [&] {
            store->setConfigValue("Volume", 1);
            store->setConfigValue("Volume", 2);
            store->flush();
            flushed = loadedStore()->getConfigInt("Volume");
            store->setConfigValue("Volume", 3);
            store->loadConfig();
            reloaded = store->getConfigInt("Volume");
        },
        20);
    EXPECT_EQ(flushed, 2);
    EXPECT_EQ(reloaded, 3) << "the reload kept the change that waited";
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 3);

    store->setConfigValue("Volume", 4);
    store->setConfigValue("Volume", 5);
    EXPECT_EQ(loadedStore()->getConfigInt("Volume"), 5) << "no event loop runs here: every change is written";
}
