#pragma once
// What the W6 page's suites share: a W6 program on a stage of the real
// player core, files of ffmpeg-made clips placed on it, the real HSLA and
// Clip effects added by their commands, the simulated W6 device that
// records every write, a station network that records what would go to
// the peers, and the page bound through the selection message.
#include "../../../commands/tests/CoreProgramFixture.h"

#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "commands/ProgramFileAddEffectEx.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvRecordingStationNetwork.h"
#include "w6/W6SimulatedDevice.h"

#include <QStackedWidget>

namespace W6PageTest {

using namespace CommandsTest;

constexpr int kSourceWidth = 1920;
constexpr int kSourceHeight = 1080;

inline OvDataPack effectPack(int type, const QList<RenderEffectParam> &params)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("name"), QStringLiteral("effect %1").arg(type));
    effect.setValue(QStringLiteral("type"), type);
    effect.setValue(QStringLiteral("enable"), true);
    for (const RenderEffectParam &param : params)
        effect.setValue(param.name, param.value);
    return effect;
}

inline QVariant paramOf(OvProgramFileItem *file, int type, const QString &name)
{
    OvRenderEffectObj *effect = file->renderRect() ? file->renderRect()->renderEffectObj(type) : nullptr;
    if (effect)
        for (const RenderEffectParam &param : effect->getParams())
            if (param.name == name)
                return param.value;
    return {};
}

struct W6PageFixture : CoreFixture
{
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (!player)
            return;
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_MousePressInW6Canvas"), false);
        effects = std::make_unique<OvTest::EffectTables>();
        const QString clip = dir.filePath(QStringLiteral("window.mp4"));
        ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kSourceWidth, kSourceHeight, 25, kBits));
        media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
        media->setName(QStringLiteral("机位一"), false);
        ASSERT_TRUE(media->initialize());
        stage = std::make_unique<CoreRealStage>(player, 640, 360);
        ASSERT_TRUE(stage->isMade());
        program = openProgram(true);
        stages.stages.insert(OvStageItem::realOutputGuid, stage.get());
        page = std::make_unique<W6InputSrcArgPage>(&stack);
        stack.addWidget(page.get());
        stack.resize(486, 640);
    }
    void TearDown() override
    {
        page.reset();
        for (auto &held : programs)
            held->close();
        programs.clear();
        stage.reset();
        media.reset();
        effects.reset();
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_MousePressInW6Canvas"), false);
        CoreFixture::TearDown();
    }

    OvProgramItem *openProgram(bool w6)
    {
        std::unique_ptr<OvProgramItem> made = w6 ? std::make_unique<W6ProgramItem>(createGuid(), QStringLiteral("W6"))
                                                 : std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("plain"));
        EXPECT_TRUE(made->createProgCoreObj(player));
        made->open(stage.get(), true);
        programs.push_back(std::move(made));
        return programs.back().get();
    }
    // A window of the clip at the placement, with the effects the W6
    // program reads: opacity and clip (unless told otherwise).
    OvProgramFileItem *placeWindow(OvProgramItem *on, bool withEffects = true, qint64 type = MT_Video)
    {
        auto layer = on->addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
        record.position = OvPointRectGeometry::rectAt(100, 50, 640, 360);
        record.type = type;
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        if (!file || !on->addProgFile(layer.get(), file, true))
            return nullptr;
        if (withEffects) {
            addEffect(file.get(), W6InputSrcArgPage::HslaEffect, {{QStringLiteral("alpha"), 1.0}});
            addEffect(file.get(), W6InputSrcArgPage::ClipEffect,
                      {{QStringLiteral("mode"), 1}, {QStringLiteral("up"), 0.0}, {QStringLiteral("down"), 0.0},
                       {QStringLiteral("left"), 0.0}, {QStringLiteral("right"), 0.0}});
        }
        QCoreApplication::processEvents();
        return file.get();
    }
    static void addEffect(OvProgramFileItem *file, int type, const QList<RenderEffectParam> &params)
    {
        EXPECT_TRUE(OvCMD::executeCommand(
                        std::make_shared<CmdImpl::ProgramFile::AddEffectEx>(file->guid(), effectPack(type, params)))
                        .executed);
    }
    // The program editor's selection message, as it sends it.
    static void select(OvProgramFileItem *file)
    {
        OvMsgEngine::instance()->sendMessage(W6InputSrcArgPage::SelectionChanged, file, false);
        turn();
    }
    static void turn(int times = 10)
    {
        for (int i = 0; i < times; ++i)
            QCoreApplication::processEvents();
    }
    // The window writes the device took: changed properties.
    int windowWrites() const
    {
        int writes = 0;
        for (const W6SimulatedDevice::Call &call : device.calls)
            writes += call.operation == QLatin1String("property");
        return writes;
    }
    W6WindowRecord lastWindow() const
    {
        W6WindowRecord record;
        for (const W6SimulatedDevice::Call &call : device.calls)
            if (call.operation == QLatin1String("property"))
                W6WindowRecord::fromBytes(call.record, record);
        return record;
    }
    int relayed(int typeId) const
    {
        int count = 0;
        for (const auto &sent : network.sent)
            count += sent.typeId == typeId;
        return count;
    }
    static bool canvasHeld()
    {
        return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_MousePressInW6Canvas"));
    }

    ListedStages stages;
    W6SimulatedDevice device;
    OvRecordingStationNetwork network;
    std::unique_ptr<OvTest::EffectTables> effects;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<CoreRealStage> stage;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    OvProgramItem *program = nullptr;
    QStackedWidget stack;
    std::unique_ptr<W6InputSrcArgPage> page;
};

} // namespace W6PageTest
