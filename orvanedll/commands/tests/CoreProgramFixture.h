#pragma once
// The real output stage drawn on one canvas of the real player core that a
// test reads back, clips whose bars show their frame numbers, and files
// placed on programs there: what the command tests on the real core share.
#include "CoreRealStage.h"
#include "OvCommandsTestSupport.h"

#include "../../media/tests/MediaFixtures.h"
#include "OvHostProgramRegistry.h"
#include "programs/tests/CoreStage.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvStages.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"

#include "interfaces/IOrvaneEffectInstance.h"

#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "support/OvCoreCanvas.h"
#include "support/OvEffectTables.h"
#include "support/OvPlayerCoreLibrary.h"

#include "support/OvMediaGenerators.h"

#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace CommandsTest {

constexpr int kBits = 8;
constexpr int kClipWidth = 160;
constexpr int kClipHeight = 16;

// The frame number the bars of a numbered clip show, -1 when unreadable.
inline int frameNumber(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const int x = (2 * bit + 1) * kClipWidth / (2 * kBits);
        const int grey = qGray(picture.pixel(x, kClipHeight / 2));
        if (grey > 160)
            number |= 1 << bit;
        else if (grey > 90)
            return -1;
    }
    return number;
}

struct CoreFixture : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        CommandsTest::SettingsTest::SetUp();
        InvokerHelper::initOnLoad();
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }

    IVideoPlayerCOM *player = nullptr;
    MediaTest::RealPlayerLoader loader;
    QTemporaryDir dir;
};

// A file of the media on a new layer of the program, at the placement.
inline OvProgramFileItem *placeOn(OvProgramItem &program, OvMediaItemBase *media, const PointRect &placement, int index)
{
    auto layer = program.addLayer(createGuid(), QStringLiteral("layer %1").arg(index + 1), index);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
    record.position = placement;
    auto file = OvProgramFileKinds::makeFile(record, media, nullptr);
    if (!file || !program.addProgFile(layer.get(), file, true))
        return nullptr;
    return file.get();
}



// The stages the commands look up by GUID.
class ListedStages : public OvStages
{
public:
    ListedStages() { install(this); }
    ~ListedStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return stages.value(guid); }
    QMap<QString, OvStageItem *> stages;
};

// A pre-edit stage on its own core canvas.
class CorePreeditStage : public OvStageItem
{
public:
    explicit CorePreeditStage(IVideoPlayerCOM *player)
        : OvStageItem(OvStageItem::preeditGuid, QStringLiteral("Preedit")), m_canvas(player, kClipWidth, kClipHeight)
    {
    }
    OvCanvasItem *beginPerform(OvProgramItem *program) override
    {
        auto *canvas = new ProgramTest::CoreStageCanvas(this, m_canvas.target());
        insertCanvas(canvas, -1);
        canvas->setProgram(program);
        setCurrentCanvas(canvas);
        return canvas;
    }

private:
    OvTest::CoreCanvas m_canvas;
};


// Two numbered clips side by side on a program of the real output stage.
struct TwoClipTest : CoreFixture
{
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (!player)
            return;
        effects = std::make_unique<OvTest::EffectTables>();
        for (int i = 0; i < 2; ++i) {
            const QString clip = dir.filePath(QStringLiteral("numbered%1.mp4").arg(i));
            ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 250, kClipWidth, kClipHeight, 25, kBits));
            media[i] = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
            ASSERT_TRUE(media[i]->initialize());
        }
        stage = std::make_unique<CoreRealStage>(player, 2 * kClipWidth, kClipHeight);
        ASSERT_TRUE(stage->isMade());
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("Numbers"));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
        for (int i = 0; i < 2; ++i) {
            files[i] = placeOn(*program, media[i].get(),
                               OvPointRectGeometry::rectAt(i * kClipWidth, 0, kClipWidth, kClipHeight), i);
            ASSERT_NE(files[i], nullptr);
        }
        stages.stages.insert(OvStageItem::realOutputGuid, stage.get());
    }
    void TearDown() override
    {
        if (program)
            program->close();
        program.reset();
        stage.reset();
        effects.reset();
        CoreFixture::TearDown();
    }

    // The frame number each clip shows now.
    QList<int> numbers()
    {
        const QImage shot = stage->readBack(dir.filePath(QStringLiteral("stage.png")));
        QList<int> shown;
        for (int i = 0; i < 2; ++i)
            shown << frameNumber(shot.isNull() ? shot : shot.copy(i * kClipWidth, 0, kClipWidth, kClipHeight));
        return shown;
    }
    // Waits until the clip's frame number holds still; the number.
    int settled(int clip)
    {
        int held = -1;
        InvokerHelper::waitUntil(20000, [&] {
            const int first = numbers().value(clip);
            QThread::msleep(160);
            held = numbers().value(clip);
            return first >= 0 && first == held;
        });
        return held;
    }
    bool advances(int clip, int from)
    {
        return !InvokerHelper::waitUntil(30000, [&] { return numbers().value(clip) > from + 3; });
    }

    ListedStages stages;
    std::unique_ptr<OvTest::EffectTables> effects;
    std::unique_ptr<OvFileMediaItem> media[2];
    std::unique_ptr<CoreRealStage> stage;
    std::unique_ptr<OvProgramItem> program;
    OvProgramFileItem *files[2] = {nullptr, nullptr};
};

// The same with the program among the program manager's, where the content
// commands look their targets up.
struct RegisteredTwoClipTest : TwoClipTest
{
    void SetUp() override
    {
        OvProgramManager::instance()->setRegistry(
            std::make_shared<OvHostProgramRegistry>(OvProgramManager::instance()->classMaker()));
        TwoClipTest::SetUp();
    }
    void TearDown() override
    {
        TwoClipTest::TearDown();
        OvProgramManager::instance()->setRegistry(nullptr);
    }
};

} // namespace CommandsTest
