// The pre-plan cacher with the real player core: the clips of a pre-plan are
// opened and loaded before it is fired, and the fired pre-plan's files take
// those very cores instead of opening the clips again.
#include "CacherTestPacks.h"
#include "LibraryTestItems.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

class PlayerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { OvTest::PlayerCoreLibrary::close(); }
};
const auto *const playerEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

class TestPlayerLoader : public OvVideoPlayerLoader
{
public:
    explicit TestPlayerLoader(IVideoPlayerCOM *player) : m_player(player) { OvVideoPlayerLoader::install(this); }
    ~TestPlayerLoader() override { OvVideoPlayerLoader::install(nullptr); }
    IVideoPlayerCOM *player() override { return m_player; }

private:
    IVideoPlayerCOM *m_player;
};

// Whether the player core opens and loads media files (it is built in
// steps; until it does, the test has nothing to hold open).
bool opensFiles(IVideoPlayerCOM *player, const QString &path)
{
    IOrvaneFile *file = nullptr;
    if (FAILED(player->CreateFile(&file)) || !file)
        return false;
    const std::wstring name = path.toStdWString();
    bool opened = SUCCEEDED(file->OpenFile(name.c_str()));
    int32_t loaded = 0;
    const auto isLoaded = [&] { return SUCCEEDED(file->IsLoaded(&loaded)) && loaded; };
    opened = opened && (!InvokerHelper::waitUntil(5000, isLoaded) || isLoaded());
    file->Close();
    player->RemoveFile(file);
    file->Release();
    return opened;
}

bool makeClip(const QString &path, const char *colour)
{
    const QStringList arguments{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                QStringLiteral("color=c=%1:size=160x90:duration=2:rate=25").arg(colour),
                                "-c:v", "mpeg4", "-f", "matroska", path};
    return QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0;
}

} // namespace

TEST(PrePlanCacherCore, ClipsAreLoadedBeforeFiringAndFiredFilesTakeThoseCores)
{
    useTemporarySettings();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    TestPlayerLoader loader(player);
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("probe.mkv"));
    ASSERT_TRUE(makeClip(probe, "white"));
    if (!opensFiles(player, probe))
        GTEST_SKIP() << "this player core does not open media files yet";
    OvMediaLibraryManager manager;
    auto *media = new OvMediaGroup(createGuid(), QStringLiteral("media"), 1);
    auto *cues = new OvMediaGroup(createGuid(), QStringLiteral("cues"), 8);
    manager.root()->addChild(media, -1, false);
    manager.root()->addChild(cues, -1, false);

    QList<FileSpec> specs;
    for (const char *colour : {"red", "green", "blue"}) {
        const QString path = dir.filePath(QStringLiteral("%1.mkv").arg(colour));
        ASSERT_TRUE(makeClip(path, colour));
        auto clip = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), path);
        ASSERT_TRUE(manager.addItem(media, clip));
        specs.append({createGuid(), clip->safeId()});
    }
    const OvDataPack programs = programWith(specs);
    auto cue = std::make_shared<OvPrePlanMediaItem>(createGuid(), programs, QStringLiteral("cue"), cues, PPCT_PrePlan);
    ASSERT_TRUE(manager.addItem(cues, cue));

    OvPrePlanCacher cacher;
    cacher.cachePrePlan(cue.get());
    ASSERT_TRUE(waitFor([&] { return !cacher.isBusy(); }));
    ASSERT_EQ(cue->cacheState(), PCS_Cached);

    const QList<st_ProgramFileInfoStru> files = OvPrePlanCacher::programFiles(cue.get());
    ASSERT_EQ(files.size(), 3);
    for (const st_ProgramFileInfoStru &record : files) {
        IOrvaneMedia *core = cacher.cachedCore(cue->guid(), record.guid);
        ASSERT_NE(core, nullptr) << qPrintable(record.guid);
        int32_t loaded = 0;
        ASSERT_TRUE(SUCCEEDED(core->IsLoaded(&loaded)));
        EXPECT_TRUE(loaded) << "opened ahead of firing";
        const std::shared_ptr<OvProgramFileItem> fired = OvProgramFileKinds::makeFromRecord(record, nullptr, true);
        EXPECT_EQ(fired->coreObj(), core) << "the fired file plays the open core";
    }
    cacher.clearCacheAndWait();
}
