#include "OvPerfStubPlayerCore.h"

#include "ovconfig/OvConfiger.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "msgbus/OvMsgEngine.h"
#include "singleton/OvReleaseCallbacks.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

BSTR perfTestBstr(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    return SysAllocStringLen(wide.c_str(), UINT(wide.size()));
}

class StatsFile : public OvPerfStubFile
{
public:
    StatsFile(HRESULT result, const QString &text, bool nullText = false)
        : m_result(result), m_text(text), m_nullText(nullText) {}
    HRESULT GetStatistics(BSTR *text) override
    {
        *text = m_nullText ? nullptr : perfTestBstr(m_text);
        return m_result;
    }

private:
    HRESULT m_result;
    QString m_text;
    bool m_nullText;
};

class StatsPlaylist : public OvPerfStubPlaylist
{
public:
    int32_t currentIndex = -1;
    HRESULT getFileResult = S_OK;
    QList<IOrvaneFile *> files;

    HRESULT GetCurrentIndex(int32_t *index) override { *index = currentIndex; return S_OK; }
    HRESULT GetFile(int32_t index, IOrvaneFile **file) override
    {
        *file = nullptr;
        if (FAILED(getFileResult) || index < 0 || index >= files.size())
            return FAILED(getFileResult) ? getFileResult : E_INVALIDARG;
        *file = files.at(index);
        (*file)->AddRef();
        return S_OK;
    }
    HRESULT GetStatistics(BSTR *text) override { *text = perfTestBstr(QStringLiteral("playlist itself")); return S_OK; }
};

class EnginePlayer : public OvPerfStubPlayer
{
public:
    HRESULT result = S_OK;
    bool nullText = false;
    QString text;
    HRESULT GetEngineText(BSTR *out) override
    {
        *out = nullText ? nullptr : perfTestBstr(text);
        return result;
    }
};

// Releases a stub's initial reference at the end of a test.
struct StubRelease
{
    void operator()(IUnknown *p) const { p->Release(); }
};
template <class T>
using StubPtr = std::unique_ptr<T, StubRelease>;

class OvPerformanceInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        OvConfigLocations where;
        where.configHome = tmp.path() + QStringLiteral("/config");
        where.dataHome = tmp.path() + QStringLiteral("/data");
        where.cacheHome = tmp.path() + QStringLiteral("/cache");
        where.documentsHome = tmp.path() + QStringLiteral("/docs");
        where.installDir = tmp.path();
        where.product = QStringLiteral("Orvane");
        where.appName = QStringLiteral("Orvane");
        config = std::make_unique<OvConfiger>(where);
        sources.configer = config.get();

        // A fixed zone eight hours east of UTC, without daylight saving.
        const char *oldTz = std::getenv("TZ");
        savedTz = oldTz ? QByteArray(oldTz) : QByteArray();
        hadTz = oldTz != nullptr;
        qputenv("TZ", "CST-8");
        tzset();
    }

    void TearDown() override
    {
        if (hadTz)
            qputenv("TZ", savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    QTemporaryDir tmp;
    std::unique_ptr<OvConfiger> config;
    OvPerformanceSources sources;
    QByteArray savedTz;
    bool hadTz = false;
};

OvPerformanceMediaObject mediaRecord(IOrvaneMedia *media, const QString &name, quint32 type,
                                     QList<OvPerformanceMediaUser> users)
{
    OvPerformanceMediaObject o;
    o.media = media;
    o.hasItem = true;
    o.mediaType = type;
    o.itemGuid = QStringLiteral("{item-") + name + QLatin1Char('}');
    o.itemName = name;
    o.itemPath = QStringLiteral("/media/") + name + QStringLiteral(".mp4");
    o.users = std::move(users);
    return o;
}

} // namespace

TEST_F(OvPerformanceInfoTest, ReportBeforeAnyClockReport)
{
    sources.mediaObjects = [] { return QList<OvPerformanceMediaObject>{{}, {}, {}}; };
    sources.totalProgramFileCount = [] { return 7; };
    sources.cpuUsage = [] { return 35; };
    sources.gpuUsage = [] { return 12; };
    OvPerformanceInfo info(sources);
    const QString text = info.reportText();
    EXPECT_EQ(text, QStringLiteral("3***7***35***12*********0***0***0***0***0***0***0***0"));
    EXPECT_EQ(text.split(QStringLiteral("***")).size(), 14);
}

TEST_F(OvPerformanceInfoTest, ReportWithoutSourcesIsZeros)
{
    OvPerformanceInfo info(sources);
    EXPECT_EQ(info.reportText(), QStringLiteral("0***0***0***0*********0***0***0***0***0***0***0***0"));
}

TEST_F(OvPerformanceInfoTest, DebugSwitchFields)
{
    struct Case { const char *key; QVariant value; const char *tail; };
    const Case cases[] = {
        {"RT_DrawLine", 5, "5***0***0***0***0***0***0***0"},
        {"RT_CoreWriteLog", true, "0***1***0***0***0***0***0***0"},
        {"RT_EnDecode", true, "0***0***1***0***0***0***0***0"},
        {"RT_EnRender", true, "0***0***0***1***0***0***0***0"},
        {"RT_CorrectClock", true, "0***0***0***0***1***0***0***0"},
        {"RT_ClockSys", true, "0***0***0***0***0***1***0***0"},
        {"RT_ClockSysManual", -3, "0***0***0***0***0***0***-3***0"},
        {"RT_SysMonitor", true, "0***0***0***0***0***0***0***1"},
    };
    for (const Case &c : cases) {
        config->setConfigValue(QLatin1String(c.key), c.value);
        OvPerformanceInfo info(sources);
        const QStringList fields = info.reportText().split(QStringLiteral("***"));
        ASSERT_EQ(fields.size(), 14);
        EXPECT_EQ(QStringList(fields.mid(6)).join(QStringLiteral("***")), QLatin1String(c.tail)) << c.key;
        config->removeConfigValue(QLatin1String(c.key));
    }
}

TEST_F(OvPerformanceInfoTest, ClockReports)
{
    // 2024-01-01 01:05:03.042 UTC is 09:05:03.042 eight hours east.
    const qint64 morning = 1704067200000LL + 3600000LL + 5 * 60000LL + 3000 + 42;
    struct Case { QString report; const char *corrected; const char *clock; };
    const Case cases[] = {
        {QStringLiteral("%1,%2").arg(morning).arg(morning + 1000), "9:5:3:42", "9:5:4:42"},
        {QStringLiteral("0,%1").arg(morning), "8:0:0:0", "9:5:3:42"},
        {QStringLiteral("error,7"), "8:0:0:0", "9:5:3:42"},          // ignored
        {QStringLiteral("%1").arg(morning), "8:0:0:0", "9:5:3:42"},  // one part: ignored
        {QStringLiteral("1,2,error"), "8:0:0:0", "9:5:3:42"},        // "error" anywhere
        {QStringLiteral("%1,%2,x").arg(morning + 999).arg(morning), "9:5:4:41", "9:5:3:42"},
        {QStringLiteral(","), "8:0:0:0", "8:0:0:0"},
    };
    OvPerformanceInfo info(sources);
    EXPECT_TRUE(info.clockText().isEmpty());
    EXPECT_TRUE(info.correctedClockText().isEmpty());
    for (const Case &c : cases) {
        info.handleClockReport(c.report);
        EXPECT_EQ(info.correctedClockText(), QLatin1String(c.corrected)) << c.report.toStdString();
        EXPECT_EQ(info.clockText(), QLatin1String(c.clock)) << c.report.toStdString();
    }
    const QStringList fields = info.reportText().split(QStringLiteral("***"));
    EXPECT_EQ(fields.at(4), QStringLiteral("8:0:0:0"));
    EXPECT_EQ(fields.at(5), QStringLiteral("8:0:0:0"));
}

TEST_F(OvPerformanceInfoTest, ClockTextForm)
{
    EXPECT_EQ(OvPerformanceInfo::clockTextOf(0), QStringLiteral("8:0:0:0"));
    EXPECT_EQ(OvPerformanceInfo::clockTextOf(16LL * 3600000 - 1), QStringLiteral("23:59:59:999"));
    EXPECT_EQ(OvPerformanceInfo::clockTextOf(16LL * 3600000), QStringLiteral("0:0:0:0"));
}

TEST_F(OvPerformanceInfoTest, GlobalInfo)
{
    struct Case { HRESULT result; bool nullText; const char *text; const char *expected; };
    const Case cases[] = {
        {S_OK, false, "fps 60; drops 0", "Default-GlobalInfo***fps 60; drops 0"},
        {S_FALSE, false, "read before", "Default-GlobalInfo***read before"},
        {S_OK, true, "", "Default-GlobalInfo***"},
        {E_FAIL, false, "not shown", "Default-GlobalInfo***"},
        {E_NOTIMPL, true, "", "Default-GlobalInfo***"},
    };
    for (const Case &c : cases) {
        StubPtr<EnginePlayer> player(new EnginePlayer);
        player->result = c.result;
        player->nullText = c.nullText;
        player->text = QString::fromUtf8(c.text);
        auto src = sources;
        EnginePlayer *raw = player.get();
        src.player = [raw] { return raw; };
        OvPerformanceInfo info(src);
        EXPECT_EQ(info.globalInfo(), QLatin1String(c.expected)) << c.text;
    }
    OvPerformanceInfo noPlayer(sources);
    EXPECT_EQ(noPlayer.globalInfo(), QStringLiteral("Default-GlobalInfo***"));
    sources.player = [] { return static_cast<IVideoPlayerCOM *>(nullptr); };
    OvPerformanceInfo nullPlayer(sources);
    EXPECT_EQ(nullPlayer.globalInfo(), QStringLiteral("Default-GlobalInfo***"));
}

TEST_F(OvPerformanceInfoTest, CoreStatistics)
{
    StubPtr<StatsFile> good(new StatsFile(S_OK, QStringLiteral("files 1; status 2")));
    StubPtr<StatsFile> failing(new StatsFile(E_FAIL, QStringLiteral("hidden")));
    StubPtr<StatsFile> empty(new StatsFile(S_OK, QString(), true));
    StubPtr<StatsFile> stranger(new StatsFile(S_OK, QStringLiteral("not held")));
    StubPtr<StatsFile> second(new StatsFile(S_OK, QStringLiteral("second file")));
    StubPtr<StatsPlaylist> list(new StatsPlaylist);
    list->files = {good.get(), second.get()};
    StubPtr<StatsPlaylist> badList(new StatsPlaylist);
    badList->currentIndex = 0;
    badList->getFileResult = E_FAIL;

    QList<OvPerformanceMediaObject> held;
    for (IOrvaneMedia *m : {static_cast<IOrvaneMedia *>(good.get()), static_cast<IOrvaneMedia *>(failing.get()),
                            static_cast<IOrvaneMedia *>(empty.get())})
        held << mediaRecord(m, QStringLiteral("f"), 1, {});
    OvPerformanceMediaObject listRecord = mediaRecord(list.get(), QStringLiteral("list"), 1, {});
    listRecord.playlist = list.get();
    OvPerformanceMediaObject badRecord = mediaRecord(badList.get(), QStringLiteral("bad"), 1, {});
    badRecord.playlist = badList.get();
    held << listRecord << badRecord;
    sources.mediaObjects = [held] { return held; };
    OvPerformanceInfo info(sources);

    EXPECT_EQ(info.coreStatistics(nullptr), QStringLiteral("null"));
    EXPECT_EQ(info.coreStatistics(stranger.get()), QString());
    EXPECT_EQ(info.coreStatistics(good.get()), QStringLiteral("files 1; status 2"));
    EXPECT_EQ(info.coreStatistics(failing.get()), QStringLiteral("null"));
    EXPECT_EQ(info.coreStatistics(empty.get()), QStringLiteral("null"));
    // Play lists answer with their current file.
    EXPECT_EQ(info.coreStatistics(list.get()), QStringLiteral("null")); // index -1
    list->currentIndex = 1;
    EXPECT_EQ(info.coreStatistics(list.get()), QStringLiteral("second file"));
    list->currentIndex = 5;
    EXPECT_EQ(info.coreStatistics(list.get()), QStringLiteral("null"));
    EXPECT_EQ(info.coreStatistics(badList.get()), QStringLiteral("null"));
    EXPECT_EQ(second->refCount(), 1u); // the file handed out was released again
}

TEST_F(OvPerformanceInfoTest, MediaInfoLines)
{
    StubPtr<StatsFile> file(new StatsFile(S_OK, QStringLiteral("stats")));
    StubPtr<StatsFile> clip(new StatsFile(S_OK, QStringLiteral("clip stats")));
    StubPtr<StatsPlaylist> list(new StatsPlaylist);
    list->files = {clip.get()};
    list->currentIndex = 0;
    const OvPerformanceMediaUser programFile{QStringLiteral("{pf-1}"), true};
    const OvPerformanceMediaUser programFile2{QStringLiteral("{pf-2}"), true};
    const OvPerformanceMediaUser other{QStringLiteral("{other}"), false};

    QList<OvPerformanceMediaObject> held;
    held << mediaRecord(file.get(), QStringLiteral("debug"), 0x200 | 0x1, {programFile});
    OvPerformanceMediaObject orphan = mediaRecord(file.get(), QStringLiteral("orphan"), 1, {programFile});
    orphan.hasItem = false;
    held << orphan;
    held << mediaRecord(file.get(), QStringLiteral("unused"), 1, {});
    held << mediaRecord(file.get(), QStringLiteral("first"), 1, {programFile, programFile2});
    auto shared = [&](const QString &name, quint32 type, bool alwaysOpen, QList<OvPerformanceMediaUser> users) {
        OvPerformanceMediaObject o = mediaRecord(file.get(), name, type, std::move(users));
        o.singleCore = true;
        o.alwaysOpen = alwaysOpen;
        return o;
    };
    held << shared(QStringLiteral("second"), 0x20, true, {other, programFile2});
    held << shared(QStringLiteral("notalways"), 0x20, false, {other, programFile2});
    held << shared(QStringLiteral("plaintype"), 0x1, true, {other, programFile2});
    held << shared(QStringLiteral("bigbit"), 0x40000000, true, {other, programFile2});
    held << shared(QStringLiteral("nopf"), 0x800000, true, {other, other});
    held << shared(QStringLiteral("alone"), 0x800000, true, {other});
    OvPerformanceMediaObject notShared = mediaRecord(file.get(), QStringLiteral("notshared"), 0x20, {other, programFile2});
    notShared.alwaysOpen = true;
    held << notShared;
    OvPerformanceMediaObject listRecord = mediaRecord(list.get(), QStringLiteral("list"), 1, {programFile});
    listRecord.playlist = list.get();
    held << listRecord;
    sources.mediaObjects = [held] { return held; };

    OvPerformanceInfo info(sources);
    const QStringList expected = {
        QStringLiteral("{pf-1}***first***/media/first.mp4***stats"),
        QStringLiteral("{pf-2}***second***/media/second.mp4***stats"),
        QStringLiteral("{item-notalways}***notalways***/media/notalways.mp4***stats"),
        QStringLiteral("{item-plaintype}***plaintype***/media/plaintype.mp4***stats"),
        QStringLiteral("{pf-2}***bigbit***/media/bigbit.mp4***stats"),
        QStringLiteral("{item-nopf}***nopf***/media/nopf.mp4***stats"),
        QStringLiteral("{item-alone}***alone***/media/alone.mp4***stats"),
        QStringLiteral("{item-notshared}***notshared***/media/notshared.mp4***stats"),
        QStringLiteral("{pf-1}***list***/media/list.mp4***clip stats"),
    };
    EXPECT_EQ(info.mediaInfo(), expected);
    EXPECT_EQ(info.reportText().section(QStringLiteral("***"), 0, 0), QString::number(held.size()));
}

TEST_F(OvPerformanceInfoTest, MediaInfoWithoutSourcesIsEmpty)
{
    OvPerformanceInfo info(sources);
    EXPECT_TRUE(info.mediaInfo().isEmpty());
    StubPtr<StatsFile> file(new StatsFile(S_OK, QStringLiteral("x")));
    EXPECT_EQ(info.coreStatistics(file.get()), QString());
}

namespace {

void releaseTheSingletonWithInstalledSources()
{
    OvPerformanceSources installed;
    installed.totalProgramFileCount = [] { return 42; };
    OvPerformanceInfo::setSources(installed);
    OvPerformanceInfo *info = OvPerformanceInfo::instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->deleteAtRelease);
    EXPECT_EQ(OvPerformanceInfo::instance(), info);
    EXPECT_EQ(info->reportText().section(QStringLiteral("***"), 1, 1), QStringLiteral("42"));
    runReleaseCallbacks();
    EXPECT_EQ(OvPerformanceInfo::instance(), nullptr);
    OvPerformanceInfo::setSources({});
}

} // namespace

TEST(OvPerformanceInfoInstance, ReleasedSingletonUsesInstalledSources)
{
    // Releasing ends every process-wide object for good, the bus too, as at
    // the end of the program: a child process does it, so that the tests
    // that use the bus pass whichever order they run in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            releaseTheSingletonWithInstalledSources();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(OvPerformanceInfoTest, ClockReportsArriveOverTheBus)
{
    OvPerformanceInfo info(sources);
    OvMsgEngine *bus = OvMsgEngine::instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->sendMessage(OvPerformanceInfo::clockReportMessage,
                               std::any(QStringLiteral("0,3723004")), true), 1);
    EXPECT_TRUE(info.clockText().isEmpty()); // posted: handled by the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(info.correctedClockText(), QStringLiteral("8:0:0:0"));
    EXPECT_EQ(info.clockText(), QStringLiteral("9:2:3:4"));

    bus->sendMessage(OvPerformanceInfo::clockReportMessage, std::any(QStringLiteral("error,3")), true);
    bus->sendMessage(OvPerformanceInfo::clockReportMessage, std::any(42), true); // not a text
    QCoreApplication::processEvents();
    EXPECT_EQ(info.clockText(), QStringLiteral("9:2:3:4"));

    bus->sendMessage(OvPerformanceInfo::clockReportMessage, std::any(QByteArray("1000,2000")), false);
    EXPECT_EQ(info.correctedClockText(), QStringLiteral("8:0:1:0"));
    EXPECT_EQ(info.clockText(), QStringLiteral("8:0:2:0"));
}
