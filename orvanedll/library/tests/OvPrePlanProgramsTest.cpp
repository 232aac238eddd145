// A pre-plan's programs and play: the programs opened from it and what their
// opening and removal change (using flags, used, the stage selections, the
// frozen packs, the end of a clone), firing its neighbours, and the
// operations on the file records of its programs.
#include "LibraryTestItems.h"
#include "PrePlanTestSupport.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvRemoteCueReport.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "shell/OvUserOperations.h"

#include "datapack/OvDataBinder.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvBusRecorder.h"
#include "support/OvQtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where FileSpec and RecordingFacade name other files' helpers too.
namespace PrePlanProgramsCases {

using namespace LibraryTest;

namespace {

class TestCanvas : public OvCanvasItem
{
public:
    explicit TestCanvas(OvStageItem *stage) : m_stage(stage) {}
    QString name() const override { return QStringLiteral("Canvas"); }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }

private:
    OvStageItem *m_stage;
};

class TestStage : public OvStageItem
{
public:
    explicit TestStage(const QString &guid) : m_guid(guid) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override
    {
        canvases.push_back(std::make_unique<TestCanvas>(this));
        return canvases.back().get();
    }
    void endPerform(OvProgramItem *) override {}

private:
    QString m_guid;
    std::vector<std::unique_ptr<TestCanvas>> canvases;
};

struct RecordingCueReport : OvRemoteCueReport
{
    void outputPrePlanChanged(const QString &guid) override { output << guid; }
    void preeditPrePlanChanged(const QString &guid) override { preedit << guid; }
    QStringList output;
    QStringList preedit;
};

struct RecordingFacade : OvUserOperations
{
    void openPreplan(const QString &prePlan, const QString &stage, int, int) override { opened << prePlan + stage; }
    QStringList opened;
};

class SizedItem : public TestItem
{
public:
    SizedItem(const QString &name, int width, int height) : TestItem(MT_Video, name), m_width(width), m_height(height)
    {
    }
    void resolution(int &width, int &height) override
    {
        width = m_width;
        height = m_height;
    }

private:
    int m_width;
    int m_height;
};

struct FileSpec
{
    int type = 0x1;
    int endMode = 4;
    int playMode = 0;
    QString cloneId = QStringLiteral("{nullptr_guid}");
    QString resourceId{};
};

OvDataPack fileFrom(const FileSpec &spec)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.type = spec.type;
    record.endMode = spec.endMode;
    record.playMode = spec.playMode;
    record.playCount = 7;
    record.cloneID = spec.cloneId;
    record.resourceid = spec.resourceId;
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    record.toPack(file);
    return file;
}

OvDataPack programPackWith(const QList<OvDataPack> &files)
{
    OvDataPack pack;
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    for (const OvDataPack &file : files)
        layer.appendChild(file);
    layers.appendChild(layer);
    program.appendChild(layers);
    pack.appendChild(program);
    return pack;
}

struct PrePlanProgramsTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *temporary = nullptr;
    TestStage output{OvStageItem::realOutputGuid};
    TestStage preedit{OvStageItem::preeditGuid};
    RecordingCueReport report;
    std::vector<std::unique_ptr<OvProgramItem>> programs;

    void SetUp() override
    {
        auto *library = addGroup(QStringLiteral("预案"), OvMediaLibraryManager::prePlansGroupType, manager.root());
        cues = addGroup(QStringLiteral("组1"), 0, library);
        temporary = addGroup(QStringLiteral("tmp"), OvMediaLibraryManager::temporaryGroupType, manager.root());
        temporary->setVisible(false);
        OvRemoteCueReport::install(&report);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    }
    void TearDown() override
    {
        OvRemoteCueReport::install(nullptr);
        OvProjectImages::install(nullptr);
    }

    OvMediaGroup *addGroup(const QString &name, int type, OvMediaGroup *parent)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        parent->addChild(group, -1, false);
        return group;
    }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QString &name, OvMediaGroup *group = nullptr,
                                                   const OvDataPack &pack = OvDataPack(), int createType = PPCT_PrePlan)
    {
        group = group ? group : cues;
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), pack, name, group, createType);
        EXPECT_TRUE(manager.addItem(group, item));
        return item;
    }

    std::shared_ptr<OvPrePlanMediaItem> addClone(OvPrePlanMediaItem *source, int createType = PPCT_PrePlan)
    {
        auto clone = addPrePlan(source->name() + QStringLiteral("-1"), temporary, OvDataPack(), createType);
        EXPECT_TRUE(clone->setCloneSource(source));
        return clone;
    }

    // A program opened from the pre-plan (registered through its GUID).
    OvProgramItem *programOf(OvPrePlanMediaItem *prePlan, int invokeType = 0)
    {
        programs.push_back(std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("p")));
        OvProgramItem *program = programs.back().get();
        program->setInvokeType(invokeType);
        program->setFromPreplan(prePlan->guid(), 0);
        return program;
    }

    static void removeFromStage(OvProgramItem *program)
    {
        OvMsgEngine::instance()->sendPointer(program, OvPrePlanMediaItem::programRemovedMessage, program, false);
    }
};

} // namespace

TEST_F(PrePlanProgramsTest, AProgramRegisteredTwiceIsListedAndHeardOnce)
{
    auto cue = addPrePlan(QStringLiteral("A"));
    OvProgramItem *program = programOf(cue.get());
    cue->addProgram(program);
    EXPECT_EQ(cue->programs(false), QList<OvProgramItem *>{program});
    EXPECT_EQ(OvPrePlanMediaItem::ofProgram(program), cue.get());

    QSignalSpy changes(cue.get(), &OvPrePlanMediaItem::usingStateChanged);
    program->open(&preedit, true);
    EXPECT_EQ(changes.count(), 1) << "one subscription, one reaction";
    EXPECT_EQ(cue->findForStage(&preedit, false), cue.get());
    EXPECT_EQ(cue->findForStage(&output, true), nullptr);
    EXPECT_EQ(cue->findForStage(nullptr, true), nullptr);
}

TEST_F(PrePlanProgramsTest, UsingFlagsComeFromTheFirstProgramAndOnlyMainCuesReportThemselves)
{
    struct Case
    {
        int invokeType;
        bool onOutput;
        int flags;
        bool reportedOutput;
        bool reportedPreedit;
    } cases[] = {
        {0, true, 1, true, false},
        {0, false, 2, false, true},
        {1, true, 4, false, false},
        {1, false, 8, false, false},
    };
    for (const Case &test : cases) {
        report.output.clear();
        report.preedit.clear();
        auto cue = addPrePlan(QStringLiteral("A"));
        programOf(cue.get(), test.invokeType)->open(test.onOutput ? &output : &preedit, true);
        EXPECT_EQ(cue->usingFlags(), test.flags) << test.invokeType << test.onOutput;
        EXPECT_EQ(report.output.contains(cue->guid()), test.reportedOutput) << test.invokeType << test.onOutput;
        EXPECT_EQ(report.preedit.contains(cue->guid()), test.reportedPreedit) << test.invokeType << test.onOutput;
    }
}

TEST_F(PrePlanProgramsTest, AClonesProgramOnTheOutputMarksTheRootUsedAndShown)
{
    auto root = addPrePlan(QStringLiteral("A"));
    auto clone = addClone(root.get());
    auto second = addClone(clone.get());
    QSignalSpy used(root.get(), &OvPrePlanMediaItem::usedChanged);

    programOf(second.get())->open(&output, true);
    EXPECT_TRUE(root->isUsed());
    EXPECT_EQ(used.count(), 1);
    EXPECT_FALSE(second->isUsed());
    EXPECT_EQ(manager.realPrePlan(), root.get());
    EXPECT_TRUE(root->isUsing());
    EXPECT_EQ(root->usingFlags(), 1) << "the clone's flags reach the root up the chain";
    EXPECT_TRUE(report.output.contains(root->guid()));
    EXPECT_FALSE(report.output.contains(second->guid())) << "a clone in the hidden group stays silent";
}

TEST_F(PrePlanProgramsTest, OnThePreeditStageNothingIsUsedAndTheKvSelectionFollowsTheCreateType)
{
    auto root = addPrePlan(QStringLiteral("A"));
    programOf(addClone(root.get()).get())->open(&preedit, true);
    EXPECT_FALSE(root->isUsed());
    EXPECT_FALSE(root->isUsing());
    EXPECT_EQ(manager.preeditPrePlan(), root.get());
    EXPECT_EQ(manager.realPrePlan(), nullptr);

    auto kv = addPrePlan(QStringLiteral("KV"), cues, OvDataPack(), PPCT_MainKV);
    programOf(addClone(kv.get(), PPCT_MainKV).get())->open(&output, true);
    EXPECT_EQ(manager.realKv(), kv.get());
    EXPECT_EQ(manager.realPrePlan(), nullptr) << "a KV is no pre-plan selection";
}

TEST_F(PrePlanProgramsTest, RemovalFreezesBoundPacksAndEndsAFinishedClone)
{
    OpenProject project;
    OvProjectImages::install(&project);
    OvDataPack pack;
    for (const char *name : {"bound", "plain"}) {
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("name"), QString::fromLatin1(name));
        pack.appendChild(program);
    }
    auto root = addPrePlan(QStringLiteral("A"), cues, pack);
    OvProgramItem *live = programOf(root.get());
    live->bind(root->programPack().firstChild());
    ASSERT_TRUE(root->programPack().firstChild().isBound());
    live->open(&output, true);
    removeFromStage(live);
    EXPECT_TRUE(root->programs(false).isEmpty());
    ASSERT_EQ(root->programPack().childCount(), 2);
    EXPECT_EQ(root->programPack().childAt(0).valueText(QStringLiteral("name")), QStringLiteral("plain"));
    EXPECT_EQ(root->programPack().childAt(1).valueText(QStringLiteral("name")), QStringLiteral("bound"));
    EXPECT_FALSE(root->programPack().childAt(1).isBound()) << "a plain copy, no longer following the program";
    EXPECT_TRUE(manager.itemById(root->guid())) << "a pre-plan in a visible group stays";

    auto clone = addClone(root.get());
    const QString cloneId = clone->guid();
    OvProgramItem *first = programOf(clone.get());
    OvProgramItem *second = programOf(clone.get());
    first->open(&output, true);
    second->open(&output, true);
    clone.reset();
    removeFromStage(first);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(manager.itemById(cloneId)) << "still playing its second program";
    removeFromStage(second);
    EXPECT_TRUE(waitFor([&] { return !manager.itemById(cloneId); })) << "the finished clone is removed";
    EXPECT_EQ(root->usingFlags(), 0);
}

TEST_F(PrePlanProgramsTest, PlayPauseAndStopReachEveryListedProgram)
{
    auto cue = addPrePlan(QStringLiteral("A"));
    OvProgramItem *first = programOf(cue.get());
    OvProgramItem *second = programOf(cue.get());
    cue->playPrograms(true, 0);
    EXPECT_TRUE(first->isProgramPlaying());
    EXPECT_TRUE(second->isProgramPlaying());
    cue->playPrograms(false, 0);
    EXPECT_FALSE(second->isProgramPlaying());
    cue->playPrograms(true, 0);
    cue->stopPrograms(0);
    EXPECT_FALSE(first->isProgramPlaying());
    EXPECT_FALSE(cue->isLoaded()) << "no program pack children and no core programs";
}

TEST_F(PrePlanProgramsTest, NextAndPreviousFireTheRootsNeighboursOnTheCurrentStage)
{
    RecordingFacade facade;
    OvUserOperations::install(&facade);
    auto first = addPrePlan(QStringLiteral("A"));
    auto middle = addPrePlan(QStringLiteral("B"));
    auto last = addPrePlan(QStringLiteral("C"));

    OvPrePlanMediaItem::openNext();
    EXPECT_TRUE(facade.opened.isEmpty()) << "nothing shown, nothing fired";

    // The KV selection comes first, and a clone fires its root's neighbours.
    manager.setRealPrePlan(first.get());
    manager.setRealKv(addClone(middle.get()).get());
    OvPrePlanMediaItem::openNext();
    OvPrePlanMediaItem::openPrevious();
    EXPECT_EQ(facade.opened, (QStringList{last->guid() + OvStageItem::realOutputGuid,
                                          first->guid() + OvStageItem::realOutputGuid}));

    facade.opened.clear();
    manager.setRealPrePlan(last.get());
    OvPrePlanMediaItem::openNext();
    EXPECT_TRUE(facade.opened.isEmpty()) << "the last of its group has no next";
    OvUserOperations::install(nullptr);
}

TEST_F(PrePlanProgramsTest, EndModeActionsOnFilesAndTheirCloneMasters)
{
    const OvDataPack master = fileFrom({0x1, 4, 0});
    const QString masterId = master.valueText(QStringLiteral("guid"));
    const OvDataPack switching = fileFrom({0x4, 3, 1});
    const OvDataPack picture = fileFrom({0x4, 4, 0});
    const OvDataPack clone = fileFrom({0x1, 4, 0, masterId});
    auto cue = addPrePlan(QStringLiteral("A"), cues, programPackWith({master, switching, picture, clone}));
    auto target = addPrePlan(QStringLiteral("B"));
    const auto id = [](const OvDataPack &file) { return file.valueText(QStringLiteral("guid")); };

    struct Expect
    {
        int endMode;
        int playMode;
        int playCount;
    };
    struct Case
    {
        const char *what;
        int action;
        QString file;
        int changed;  // index in the records
        Expect expect;
    } cases[] = {
        {"freeze a picture", 1551, id(picture), 2, {1, 1, 7}},
        {"stop a video", 1552, id(master), 0, {0, 2, 1}},
        {"a clone's loop changes its master", 1550, id(clone), 0, {4, 0, 7}},
        {"next pre-plan", 1553, id(picture), 2, {2, 1, 7}},
        {"chosen pre-plan through the clone", OvPrePlanMediaItem::firstTargetAction + 1, id(clone), 0, {3, 2, 1}},
    };
    for (const Case &test : cases) {
        const auto records = cue->setFileEndMode(test.action, test.file);
        ASSERT_EQ(records.size(), 4) << test.what;
        EXPECT_EQ(records[test.changed]->endMode, test.expect.endMode) << test.what;
        EXPECT_EQ(records[test.changed]->playMode, test.expect.playMode) << test.what;
        EXPECT_EQ(records[test.changed]->playCount, test.expect.playCount) << test.what;
        if (test.action >= OvPrePlanMediaItem::NextPrePlanAction) {
            EXPECT_EQ(records[1]->endMode, 4) << test.what << ": the other switching file loops";
            EXPECT_EQ(records[1]->playMode, 0) << test.what;
            EXPECT_TRUE(records[1]->nextPlayResourceId.isEmpty()) << test.what;
        }
        if (test.action > OvPrePlanMediaItem::firstTargetAction) {
            EXPECT_EQ(records[test.changed]->nextPlayResourceId, target->guid()) << test.what;
        }
    }
    EXPECT_TRUE(cue->setFileEndMode(1550, createGuid()).isEmpty()) << "no such file";
    const auto unchanged = cue->setFileEndMode(OvPrePlanMediaItem::firstTargetAction + 9, id(master));
    ASSERT_EQ(unchanged.size(), 4);
    EXPECT_EQ(unchanged[0]->endMode, 4) << "past the list of pre-plans nothing changes";

    st_ProgramFileInfoStru written = *cue->setFileEndMode(1551, id(picture))[2];
    cue->updateFileRecord(id(picture), written);
    EXPECT_EQ(cue->programFiles()[2]->endMode, 1);
    EXPECT_EQ(cue->fileCount(), 4);
}

TEST_F(PrePlanProgramsTest, ReplacedMediaScalesTheEdgesUnlessTheOldSizeIsUnknown)
{
    struct Case
    {
        int oldWidth;
        int oldHeight;
        float left;
        float up;
    } cases[] = {
        {100, 50, 20.0f, 40.0f},  // to 200 x 200: twice and four times
        {0, 0, 10.0f, 10.0f},     // unknown: the edges stay
    };
    for (const Case &test : cases) {
        auto oldMedia = makeItem<SizedItem>(QStringLiteral("old"), test.oldWidth, test.oldHeight);
        auto newMedia = makeItem<SizedItem>(QStringLiteral("new"), 200, 200);
        OvDataPack file = fileFrom({0x1, 1, 2, QStringLiteral("{nullptr_guid}"), oldMedia->safeId()});
        for (const char *edge : {"clipUp", "clipDown", "clipLeft", "clipRight"})
            file.setValue(QString::fromLatin1(edge), 10.0f);
        file.setValue(QStringLiteral("enableTimeCut"), true);
        auto cue = addPrePlan(QStringLiteral("A"), cues, programPackWith({file}));
        OvBusRecorder replaced{OvPrePlanMediaItem::filesReplacedMessage};

        cue->replaceMedia(newMedia.get(), oldMedia.get());
        const auto record = cue->programFiles().first();
        EXPECT_EQ(record->resourceid, newMedia->safeId());
        EXPECT_EQ(record->name, QStringLiteral("new"));
        EXPECT_EQ(record->width, 200);
        EXPECT_FLOAT_EQ(record->clipLeft, test.left);
        EXPECT_FLOAT_EQ(record->clipRight, test.left);
        EXPECT_FLOAT_EQ(record->clipUp, test.up);
        EXPECT_FLOAT_EQ(record->clipDown, test.up);
        EXPECT_EQ(record->endMode, 1) << "the kept timing stays";
        EXPECT_EQ(replaced.ids.size(), 1);
    }
}

TEST_F(PrePlanProgramsTest, NamesAndPlayTimesFollowTheirMedia)
{
    auto media = makeItem<SizedItem>(QStringLiteral("clip"), 10, 10);
    media->record()->duration = 4321;
    auto cue = addPrePlan(QStringLiteral("A"), cues,
                          programPackWith({fileFrom({0x1, 4, 0, QStringLiteral("{nullptr_guid}"), media->safeId()}),
                                           fileFrom({0x1, 4, 0})}));
    cue->setNameOfMedia(media.get());
    cue->setPlayTimeOfMedia(media.get());
    cue->setPlayTimeOfMedia(nullptr);
    const auto files = cue->programFiles();
    EXPECT_EQ(files[0]->name, QStringLiteral("clip"));
    EXPECT_EQ(files[0]->playtime, 4321);
    EXPECT_EQ(files[1]->playtime, 0);
}

TEST_F(PrePlanProgramsTest, TheLibraryRefreshesThePrePlanFilesOfAMediaItem)
{
    auto media = makeItem<SizedItem>(QStringLiteral("still"), 10, 10);
    const auto placed = [&] {
        return programPackWith({fileFrom({0x4, 4, 0, QStringLiteral("{nullptr_guid}"), media->safeId()}),
                                fileFrom({0x4, 4, 0})});
    };
    auto first = addPrePlan(QStringLiteral("A"), cues, placed());
    auto second = addPrePlan(QStringLiteral("B"), cues, placed());
    media->record()->width = 3840;
    media->record()->height = 2160;
    media->record()->duration = 9000;
    media->setName(QStringLiteral("renamed"), false);

    // Sizes reach the files of the media in every pre-plan, and only those.
    OvMediaManager::instance()->refreshPrePlanFileSizes(media.get());
    for (const auto &prePlan : {first, second}) {
        const auto files = prePlan->programFiles();
        ASSERT_EQ(files.size(), 2);
        EXPECT_EQ(QSize(files[0]->width, files[0]->height), QSize(3840, 2160)) << qPrintable(prePlan->name());
        EXPECT_NE(QSize(files[1]->width, files[1]->height), QSize(3840, 2160));
    }
    // Play time and name only in the pre-plan asked.
    OvMediaManager::instance()->refreshPrePlanEntries(first.get(), media.get());
    EXPECT_EQ(first->programFiles()[0]->playtime, 9000);
    EXPECT_EQ(first->programFiles()[0]->name, QStringLiteral("renamed"));
    EXPECT_NE(second->programFiles()[0]->playtime, 9000);
}

} // namespace PrePlanProgramsCases
