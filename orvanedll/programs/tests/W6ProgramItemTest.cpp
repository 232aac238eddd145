// The W6 program against the simulated W6 device: the 52-byte window record
// of an added file, alpha from the HSLA effect, order changes, suppressed
// updates while the operator drags on the W6 canvas, no window during an
// output switch or for a media of unknown size, closing on removal and
// nothing at all with the device mirroring off.
#include "ProgramTestMedia.h"

#include "stage/OvPointRectGeometry.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"

#include "media/st_VirtualMediaStru.h"
#include "programs/OvSwitchDetector.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "w6/W6SimulatedDevice.h"

#include <gtest/gtest.h>

#include <QMap>

#include <memory>

// Its own namespace: the program compiles its files in batches, where makeFile names another file's helper too.
namespace W6ProgramItemCases {

namespace {

class W6Canvas : public OvCanvasItem
{
public:
    explicit W6Canvas(OvStageItem *stage) : m_stage(stage) {}
    QString name() const override { return QStringLiteral("Canvas_W6"); }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }

private:
    OvStageItem *m_stage;
};

class W6Stage : public OvStageItem
{
public:
    explicit W6Stage(const QString &guid) : m_guid(guid) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &m_canvas; }
    void endPerform(OvProgramItem *) override {}
    QList<OvProgramItem *> programsInStage() const override { return programs; }

    QList<OvProgramItem *> programs;

private:
    QString m_guid;
    W6Canvas m_canvas{this};
};

std::shared_ptr<OvProgramFileItem> makeFile(int width, int height)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.type = 0x1;
    record.width = width;
    record.height = height;
    record.position = OvPointRectGeometry::rectAt(100.7, 50.2, 640, 360);
    return std::make_shared<OvProgramFileItem>(record);
}

void addEffect(OvProgramFileItem &file, int type, const QVariantMap &parameters)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("type"), type);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        effect.setValue(it.key(), it.value());
    file.record().effects.appendChild(effect);
}

// The stage area's stages, by GUID, while a test installs it.
struct InstalledStages : OvStages
{
    InstalledStages() { install(this); }
    ~InstalledStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return stages.value(guid); }
    QMap<QString, OvStageItem *> stages;
};

struct InstalledScreens : OvScreenAreas
{
    InstalledScreens() { install(this); }
    ~InstalledScreens() override { install(nullptr); }
    bool screenArea(const QString &screenId, PointRect *area) const override
    {
        if (!screens.contains(screenId))
            return false;
        *area = screens.value(screenId);
        return true;
    }
    QList<PointRect> outputAreas() const override { return outputs; }
    QMap<QString, PointRect> screens;
    QList<PointRect> outputs;
};

W6WindowRecord recordOf(const W6SimulatedDevice::Call &call)
{
    W6WindowRecord record;
    EXPECT_TRUE(W6WindowRecord::fromBytes(call.record, record));
    return record;
}

struct W6ProgramTest : ::testing::Test
{
    void SetUp() override
    {
        // No switch left running by an earlier suite's bus messages: the
        // process-wide detector hears them once anything has made it.
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputEnd, 0, false);
        program.open(&stage, true);
        layer = program.addLayer(QStringLiteral("{w6-layer}"), QStringLiteral("layer"), 0);
    }
    void TearDown() override { OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputEnd, 0, false); }

    W6SimulatedDevice device;
    W6Stage stage{W6ProgramItem::previewStageGuid};
    W6ProgramItem program{QStringLiteral("{w6}"), QStringLiteral("w6")};
    OvProgramItem::LayerPtr layer;
};

} // namespace

TEST_F(W6ProgramTest, AnAddedFileOpensOneWindowWithItsRecord)
{
    auto file = makeFile(1920, 1080);
    ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
    ASSERT_EQ(device.operations(), QStringList({"open"}));
    const W6SimulatedDevice::Call &open = device.calls.first();
    EXPECT_EQ(open.mode, 1) << "the preview stage";
    ASSERT_EQ(open.record.size(), 52);
    const W6WindowRecord record = recordOf(open);
    EXPECT_EQ(record.left, 100);
    EXPECT_EQ(record.top, 50);
    EXPECT_EQ(record.right, 740);
    EXPECT_EQ(record.bottom, 410);
    EXPECT_EQ(record.sourceWidth, 1920);
    EXPECT_EQ(record.sourceHeight, 1080);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.signal, 0);
    EXPECT_EQ(record.alpha, 255);
    EXPECT_EQ(open.record.mid(20, 4), QByteArray::fromHex("38040000")) << "little-endian 1080";
}

TEST_F(W6ProgramTest, ChangesCarryTheHslaAlphaAndAreApplied)
{
    struct Case
    {
        bool hsla;
        double alpha;
        int written;
    };
    for (const Case &c : {Case{false, 0, 255}, Case{true, 0.5, 127}, Case{true, 1.0, 255}, Case{true, 0.0, 0}}) {
        auto file = makeFile(1280, 720);
        if (c.hsla)
            addEffect(*file, W6ProgramItem::kHslaEffect, {{"alpha", c.alpha}});
        program.addProgFile(layer.get(), file, true);
        device.calls.clear();
        program.changeWindowProperty4W6(file.get());
        ASSERT_EQ(device.operations(), QStringList({"property", "apply"}));
        EXPECT_EQ(recordOf(device.calls.first()).alpha, c.written) << c.alpha;
        EXPECT_EQ(device.calls.last().first, 8);
    }
}

TEST_F(W6ProgramTest, AClipEffectCutsTheWindow)
{
    auto file = makeFile(1000, 500);
    addEffect(*file, W6ProgramItem::kClipEffect, {{"left", 0.1}, {"right", 0.2}, {"up", 0.25}, {"down", 0.5}});
    program.addProgFile(layer.get(), file, true);
    const W6WindowRecord record = recordOf(device.calls.first());
    EXPECT_EQ(record.cutLeft, 100);
    EXPECT_EQ(record.cutRight, 200);
    EXPECT_EQ(record.cutUp, 125);
    EXPECT_EQ(record.cutDown, 250);
}

TEST_F(W6ProgramTest, OrderChangesGoSecondNumberFirst)
{
    auto file = makeFile(1280, 720);
    program.addProgFile(layer.get(), file, true);
    device.calls.clear();
    OvMsgEngine::instance()->sendMessage(W6ProgramItem::MsgFileOrder, OvFileOrderChange{2, 5, file.get()}, false);
    ASSERT_EQ(device.operations(), QStringList({"order", "apply"}));
    EXPECT_EQ(device.calls.first().first, 5);
    EXPECT_EQ(device.calls.first().second, 2);
}

TEST_F(W6ProgramTest, DraggingOnTheW6CanvasHoldsTheUpdates)
{
    auto file = makeFile(1280, 720);
    program.addProgFile(layer.get(), file, true);
    device.calls.clear();
    OvConfiger::instance()->setConfigValue("RT_MousePressInW6Canvas", true);
    OvMsgEngine::instance()->sendPointer(W6ProgramItem::MsgRectChanged, file->renderRect(), false);
    EXPECT_TRUE(device.calls.isEmpty());
    OvConfiger::instance()->setConfigValue("RT_MousePressInW6Canvas", false);
    OvMsgEngine::instance()->sendPointer(W6ProgramItem::MsgRectChanged, file->renderRect(), false);
    EXPECT_EQ(device.operations(), QStringList({"property", "apply"}));
}

TEST_F(W6ProgramTest, NoWindowDuringAnOutputSwitchOrForAnUnknownSize)
{
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputBegin, 0, false);
    auto during = makeFile(1280, 720);
    program.addProgFile(layer.get(), during, true);
    EXPECT_TRUE(device.calls.isEmpty());
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputEnd, 0, false);

    auto unknown = makeFile(-1, -1);
    program.addProgFile(layer.get(), unknown, true);
    EXPECT_TRUE(device.calls.isEmpty());
    program.changeWindowProperty4W6(unknown.get());
    EXPECT_TRUE(device.calls.isEmpty());

    // Writing the program later opens what has a size.
    program.write2W6();
    EXPECT_EQ(device.operations(), QStringList({"open"}));
}

TEST_F(W6ProgramTest, RemovalClosesTheWindowUnlessMirroringIsOff)
{
    auto first = makeFile(1280, 720);
    auto second = makeFile(1280, 720);
    program.addProgFile(layer.get(), first, true);
    program.addProgFile(layer.get(), second, true);
    device.calls.clear();
    layer->removeFile(second.get());
    ASSERT_EQ(device.operations(), QStringList({"close", "apply"}));
    EXPECT_EQ(device.calls.first().first, 1);

    device.calls.clear();
    program.setW6Sync(false);
    layer->removeFile(first.get());
    program.play(0);
    EXPECT_TRUE(device.calls.isEmpty());
    program.setW6Sync(true);
    program.play(0);
    program.stop(0);
    EXPECT_EQ(device.operations(), QStringList({"play", "pause"}));
}

TEST_F(W6ProgramTest, WindowsAreNumberedOnTheW6StageOfTheOperatingMode)
{
    W6ProgramItem before{QStringLiteral("{w6-before}"), QStringLiteral("before")};
    before.open(&stage, true);
    auto beforeLayer = before.addLayer(QStringLiteral("{w6-before-layer}"), QStringLiteral("layer"), 0);
    before.addProgFile(beforeLayer.get(), makeFile(640, 360), true);
    before.addProgFile(beforeLayer.get(), makeFile(640, 360), true);
    W6Stage preview{W6ProgramItem::previewStageGuid};
    preview.programs = {&before, &program};
    W6Stage real{W6ProgramItem::realStageGuid};
    real.programs = {&program};
    InstalledStages stages;
    stages.stages = {{preview.guid(), &preview}, {real.guid(), &real}};
    struct Case
    {
        bool realMode;
        int index;
    };
    for (const Case &c : {Case{false, 2}, Case{true, 0}}) {
        OvConfiger::instance()->setConfigValue("RealMode", c.realMode);
        device.calls.clear();
        auto file = makeFile(1280, 720);
        program.addProgFile(layer.get(), file, true);
        EXPECT_EQ(recordOf(device.calls.first()).index, c.index + program.getFileIndexInProgram(file.get()))
            << "real mode " << c.realMode;
        layer->removeFile(file.get());
    }
    OvConfiger::instance()->setConfigValue("RealMode", false);
}

TEST_F(W6ProgramTest, AVirtualItemIsCutToTheOutputItsScreenLiesOn)
{
    InstalledScreens screens;
    screens.screens.insert(QStringLiteral("{screen}"), OvPointRectGeometry::rectAt(1920, 100, 1000, 800));
    screens.outputs = {OvPointRectGeometry::rectAt(0, 0, 1920, 1080), OvPointRectGeometry::rectAt(1920, 0, 1920, 1080)};
    ProgramTest::StandInMedia screen(W6ProgramItem::kVirtualKind, QStringLiteral("{virtual}"));
    screen.width = 1000;
    screen.height = 800;
    auto virtualRecord = std::dynamic_pointer_cast<st_VirtualMediaStru>(screen.record());
    ASSERT_NE(virtualRecord, nullptr) << "the virtual kind makes its own record";
    struct Case
    {
        QString screenId;
        int left, up, right, down;
    };
    // The first output only touches the screen's left edge: the second one cuts.
    for (const Case &c : {Case{QStringLiteral("{screen}"), 0, 100, 920, 180}, Case{QStringLiteral("{gone}"), 0, 0, 0, 0}}) {
        virtualRecord->screenID = c.screenId;
        auto file = std::make_shared<OvProgramSingleFile>(OvProgramSingleFile::newRecord(createGuid(), &screen), &screen);
        device.calls.clear();
        program.addProgFile(layer.get(), file, true);
        ASSERT_FALSE(device.calls.isEmpty());
        const W6WindowRecord record = recordOf(device.calls.first());
        EXPECT_EQ(QList<int>({record.cutLeft, record.cutUp, record.cutRight, record.cutDown}),
                  QList<int>({c.left, c.up, c.right, c.down}))
            << qPrintable(c.screenId);
        layer->removeFile(file.get());
    }
}

} // namespace W6ProgramItemCases

namespace W6ProgramItemCases {

TEST_F(W6ProgramTest, AFilesOwnChangeOfItsLostSignalStateIsWritten)
{
    auto file = makeFile(1280, 720);
    program.addProgFile(layer.get(), file, true);
    device.calls.clear();
    // The file announces its changes as a 64-bit flag word.
    file->record().lostSigSrcState = 1;
    file->notifyChanged(OvProgramFileItem::ChangedLostSignal);
    ASSERT_EQ(device.operations(), QStringList({"property", "apply"}));
    EXPECT_EQ(recordOf(device.calls.first()).signal, 1);
    device.calls.clear();
    file->notifyChanged(OvProgramFileItem::ChangedLocked);
    EXPECT_TRUE(device.calls.isEmpty()) << "other changes write nothing";
}

TEST_F(W6ProgramTest, AMediaThatKnowsNoSizeOfItsOwnOpensTheWindowAtTheRecordsSize)
{
    ProgramTest::StandInMedia clip(0x1, QStringLiteral("{clip}"));
    clip.width = -1;
    clip.height = -1;
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &clip);
    record.width = 1920;
    record.height = 1080;
    auto file = std::make_shared<OvProgramSingleFile>(record, &clip);
    program.addProgFile(layer.get(), file, true);
    ASSERT_EQ(device.operations(), QStringList({"open"}));
    const W6WindowRecord window = recordOf(device.calls.first());
    EXPECT_EQ(window.sourceWidth, 1920);
    EXPECT_EQ(window.sourceHeight, 1080);
    layer->removeFile(file.get());
}

} // namespace W6ProgramItemCases
