// The pre-plan cacher with the real player core: the clips of a pre-plan are
// opened and loaded before it is fired, the fired pre-plan's files take those
// very cores instead of opening the clips again, and the first frame the
// software device draws after firing already shows every clip.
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
#include "support/OvCoreCanvas.h"
#include "support/OvMediaGenerators.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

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

constexpr int kClipWidth = 160;
constexpr int kClipHeight = 90;

// Whether a file shown by a render item loads, as the cacher opens it; with
// `pauseFirst` the file is paused before it is told what to open, as the
// media items do.
bool loadsWhenShown(IVideoPlayerCOM *player, const QString &path, bool pauseFirst)
{
    IOrvaneFile *file = nullptr;
    if (FAILED(player->CreateFile(&file)) || !file)
        return false;
    if (pauseFirst)
        file->Pause(0);
    const std::wstring name = path.toStdWString();
    IOrvaneRenderItem *item = nullptr;
    bool loaded = SUCCEEDED(file->OpenFile(name.c_str())) && SUCCEEDED(player->CreateRenderItem(&item)) && item;
    if (loaded) {
        const PointRect empty{};
        item->SetSource(file, &empty, nullptr, &empty);
        int32_t answer = 0;
        const auto isLoaded = [&] { return SUCCEEDED(file->IsLoaded(&answer)) && answer; };
        loaded = !InvokerHelper::waitUntil(5000, isLoaded) || isLoaded();
        player->RemoveRenderItem(item);
        item->Release();
    }
    file->Close();
    player->RemoveFile(file);
    file->Release();
    return loaded;
}

struct Colour
{
    const char *name;
    QRgb expected;
};

bool near(QRgb shown, QRgb expected)
{
    return std::abs(qRed(shown) - qRed(expected)) < 48 && std::abs(qGreen(shown) - qGreen(expected)) < 48
        && std::abs(qBlue(shown) - qBlue(expected)) < 48;
}

bool makeClip(const QString &path, const char *colour)
{
    const QStringList arguments{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                QStringLiteral("color=c=%1:size=%2x%3:duration=2:rate=25")
                                    .arg(QLatin1String(colour))
                                    .arg(kClipWidth)
                                    .arg(kClipHeight),
                                "-c:v", "mpeg4", "-f", "matroska", path};
    // Made once and copied: every case makes the same few clips.
    return MediaTest::makeMedia(arguments);
}

} // namespace

TEST(PrePlanCacherCore, ClipsAreLoadedBeforeFiringAndTheFirstFrameAfterFiringShowsThemAll)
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
    ASSERT_TRUE(loadsWhenShown(player, probe, false)) << "a file shown by a render item opens";
    if (!loadsWhenShown(player, probe, true))
        GTEST_SKIP() << "this player core holds a Pause sent before OpenFile, and the open queued behind it, so "
                        "media items' cores never open (mended on its own branch)";
    OvMediaLibraryManager manager;
    auto *media = new OvMediaGroup(createGuid(), QStringLiteral("media"), 1);
    auto *cues = new OvMediaGroup(createGuid(), QStringLiteral("cues"), 8);
    manager.root()->addChild(media, -1, false);
    manager.root()->addChild(cues, -1, false);

    const Colour colours[] = {{"red", qRgb(255, 0, 0)}, {"lime", qRgb(0, 255, 0)}, {"blue", qRgb(0, 0, 255)}};
    QList<FileSpec> specs;
    for (const Colour &colour : colours) {
        const QString path = dir.filePath(QStringLiteral("%1.mkv").arg(QLatin1String(colour.name)));
        ASSERT_TRUE(makeClip(path, colour.name));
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
    QList<IOrvaneMedia *> firedCores;
    QList<std::shared_ptr<OvProgramFileItem>> firedFiles;
    for (const st_ProgramFileInfoStru &record : files) {
        IOrvaneMedia *core = cacher.cachedCore(cue->guid(), record.guid);
        ASSERT_NE(core, nullptr) << qPrintable(record.guid);
        // Asked off the render thread, the answer comes with a later call.
        int32_t loaded = 0;
        EXPECT_TRUE(waitFor([&] { return SUCCEEDED(core->IsLoaded(&loaded)) && loaded; })) << "opened ahead of firing";
        const std::shared_ptr<OvProgramFileItem> fired = OvProgramFileKinds::makeFromRecord(record, nullptr, true);
        EXPECT_EQ(fired->coreObj(), core) << "the fired file plays the open core";
        firedFiles.append(fired);
        firedCores.append(core);
    }

    // Fired: the files' cores go into a program that plays at once, and the
    // very next picture the device draws is read back.
    {
        OvTest::CoreCanvas scene(player, kClipWidth * 3, kClipHeight);
        for (int i = 0; i < firedCores.size(); ++i)
            ASSERT_TRUE(scene.place(firedCores.at(i), OvTest::canvasRect(0, 0, kClipWidth, kClipHeight),
                                    OvTest::canvasRect(i * kClipWidth, 0, kClipWidth, kClipHeight)));
        ASSERT_EQ(scene.program()->Play(0), S_OK);
        const QImage shot = scene.readBack(dir.filePath(QStringLiteral("first.png")));
        ASSERT_EQ(shot.size(), QSize(kClipWidth * 3, kClipHeight)) << "the first frame is read back";
        for (int i = 0; i < 3; ++i) {
            const QRgb shown = shot.pixel(i * kClipWidth + kClipWidth / 2, kClipHeight / 2);
            EXPECT_TRUE(near(shown, colours[i].expected))
                << colours[i].name << " clip shown as " << qPrintable(QColor(shown).name());
        }
    }
    firedFiles.clear();
    cacher.clearCacheAndWait();
}
