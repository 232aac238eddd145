// The pre-plan item: its identity and pack, renaming and new ids written into
// its programs, the summaries of its files, the media it follows, its clone
// chain (loops refused), its neighbours and the names of new pre-plans.
#include "LibraryTestItems.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where FileSpec names a shared helper too.
namespace PrePlanMediaItemCases {

using namespace LibraryTest;

namespace {

struct FileSpec
{
    int type;
    int endMode;
    QVariant enableAudio;
    QString resourceId;
};

OvDataPack fileRecordOf(const FileSpec &spec)
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), createGuid());
    file.setValue(QStringLiteral("type"), spec.type);
    file.setValue(QStringLiteral("endMode"), spec.endMode);
    file.setValue(QStringLiteral("enableaudio"), spec.enableAudio);
    file.setValue(QStringLiteral("resourceid"), spec.resourceId);
    return file;
}

// One program with one layer holding the files.
OvDataPack programsWith(const QList<FileSpec> &files, int programs = 1)
{
    OvDataPack pack;
    for (int index = 0; index < programs; ++index) {
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("name"), QStringLiteral("old"));
        OvDataPack layers;
        layers.setName(QStringLiteral("LayerList"));
        OvDataPack layer;
        layer.setName(QStringLiteral("layer"));
        for (const FileSpec &spec : files)
            layer.appendChild(fileRecordOf(spec));
        layers.appendChild(layer);
        program.appendChild(layers);
        pack.appendChild(program);
    }
    return pack;
}

struct NameCase
{
    int kind;
    bool kv;
    const char *proposal;
    const char *name;
};

template <size_t N>
void expectNames(const NameCase (&cases)[N])
{
    for (const NameCase &test : cases)
        EXPECT_EQ(OvPrePlanMediaItem::makePrePlanName(test.kind, test.kv, QString::fromUtf8(test.proposal)),
                  QString::fromUtf8(test.name))
            << test.proposal << " kind " << test.kind;
}

struct PrePlanItemTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *temporary = nullptr;

    void SetUp() override
    {
        media = addGroup(QStringLiteral("素材"), 1);
        cues = addGroup(QStringLiteral("预案"), 8);
        temporary = addGroup(QStringLiteral("tmp"), 512);
        temporary->setVisible(false);
    }

    OvMediaGroup *addGroup(const QString &name, int type)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        manager.root()->addChild(group, -1, false);
        return group;
    }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QString &name, OvMediaGroup *group = nullptr,
                                                   const OvDataPack &programs = OvDataPack())
    {
        group = group ? group : cues;
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), programs, name, group, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(group, item));
        return item;
    }
};

} // namespace

TEST_F(PrePlanItemTest, IsAPrePlanKindHoldingItsOwnRecord)
{
    auto cue = addPrePlan(QStringLiteral("预案1"));
    EXPECT_EQ(cue->mediaType(), int(MT_PrePlan));
    EXPECT_EQ(cue->typeId(), QStringLiteral("ovmedia/preplan"));
    EXPECT_EQ(cue->typeColor(), QColor(197, 82, 82, 255));
    EXPECT_EQ(cue->iconPath(), OvPrePlanMediaItem::icon);
    EXPECT_EQ(cue->prePlanRecord().get(), cue->record().get()) << "one record for the item and its base";
    EXPECT_EQ(cue->guid(), cue->safeId());
    EXPECT_FALSE(cue->thumbnail().isNull()) << "a visible pre-plan without a kept picture shows the blank icon";
    EXPECT_EQ(cue->kvShortcut(), -1);
    EXPECT_FALSE(cue->isKV());

    auto kv = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), "kv", temporary, PPCT_PictureKV);
    EXPECT_TRUE(kv->isKV());
    EXPECT_TRUE(kv->thumbnail().isNull()) << "hidden pre-plans take no thumbnail";
}

TEST_F(PrePlanItemTest, WritesItselfAsAPrePlanPackWithItsSource)
{
    auto source = addPrePlan(QStringLiteral("A"));
    auto clone = addPrePlan(QStringLiteral("A-1"), temporary, programsWith({{MT_Video, 4, true, QString()}}, 2));
    ASSERT_TRUE(clone->setCloneSource(source.get()));

    OvDataPack pack;
    clone->toPack(pack);
    EXPECT_EQ(pack.name(), QStringLiteral("PrePlan"));
    EXPECT_EQ(pack.value("cloneFrom").toString(), source->guid());
    EXPECT_EQ(pack.value("guid").toString(), clone->guid());
    EXPECT_EQ(pack.childCount(), 2);
    EXPECT_FALSE(pack.firstChild().isSame(clone->programPack().firstChild()));

    ASSERT_TRUE(clone->setCloneSource(nullptr));
    OvDataPack alone;
    clone->toPack(alone);
    EXPECT_EQ(alone.value("cloneFrom").toString(), QStringLiteral("{nullptr_guid}"));
}

TEST_F(PrePlanItemTest, AnEqualPackChangesNothingAndANewOneUpdatesTheFields)
{
    auto cue = addPrePlan(QStringLiteral("预案1"), cues, programsWith({{MT_Video, 4, true, QString()}}));
    OvDataPack own;
    cue->toPack(own);

    QSignalSpy marks(cue.get(), &OvPrePlanMediaItem::endModeLogoChanged);
    QSignalSpy used(cue.get(), &OvPrePlanMediaItem::usedChanged);
    QSignalSpy renamed(cue.get(), &OvMediaItemBase::nameChanged);
    cue->updateFromPack(own);
    EXPECT_EQ(marks.count() + used.count() + renamed.count(), 0);

    OvDataPack changed = own.clone();
    changed.setValue("used", true);
    changed.setValue("name", QStringLiteral("开场"));
    changed.setValue("inDuration", 2000);
    changed.firstChild().child("LayerList").firstChild().firstChild().setValue("endMode", 2);
    cue->updateFromPack(changed);
    EXPECT_EQ(used.count(), 1);
    EXPECT_TRUE(cue->isUsed());
    EXPECT_EQ(cue->name(), QStringLiteral("开场"));
    EXPECT_EQ(cue->programPack().firstChild().value("name").toString(), QStringLiteral("开场"));
    EXPECT_EQ(cue->inDuration(), 2000);
    EXPECT_EQ(cue->outDuration(), 500);
    EXPECT_EQ(cue->endModeMark(), 2);
    EXPECT_FALSE(cue->programPack().firstChild().isSame(changed.firstChild()))
        << "the item keeps programs of its own";
}

TEST_F(PrePlanItemTest, RenamingAndNewIdsReachEveryProgram)
{
    auto cue = addPrePlan(QStringLiteral("预案1"), cues, programsWith({}, 3));
    cue->setName(QStringLiteral("终场"), true);
    const QString newId = createGuid();
    cue->setSafeId(newId);
    EXPECT_EQ(cue->guid(), newId);
    for (const OvDataPack &program : cue->programPack().children()) {
        EXPECT_EQ(program.value("name").toString(), QStringLiteral("终场"));
        EXPECT_EQ(program.value("from").toString(), newId);
    }
}

TEST_F(PrePlanItemTest, SummarisesTheEndModesAndTheSoundOfItsFiles)
{
    const struct
    {
        QList<FileSpec> files;
        int mark;
        bool audioDisabled;
    } cases[] = {
        {{}, 4, true},
        {{{MT_Video, 4, true, {}}, {MT_Picture, 4, true, {}}}, 4, false},
        {{{MT_Video, 0, false, {}}, {MT_Picture, 2, false, {}}, {MT_Audio, 1, false, {}}}, 2, true},
        {{{MT_Picture, 1, true, {}}, {MT_Picture, 3, true, {}}}, 3, true},
        {{{MT_Picture, 0, true, {}}, {MT_Picture, 1, true, {}}}, 1, true},
        {{{MT_Http, 0, QStringLiteral("true"), {}}}, 0, false},
        {{{MT_Subtitle, 4, true, {}}, {MT_PlayList, 4, QStringLiteral("false"), {}}}, 4, true},
    };
    int row = 0;
    for (const auto &test : cases) {
        const OvDataPack programs = programsWith(test.files);
        EXPECT_EQ(OvPrePlanMediaItem::endModeMarkOf(programs), test.mark) << "row " << row;
        EXPECT_EQ(OvPrePlanMediaItem::isAudioDisabledFor(programs), test.audioDisabled) << "row " << row;
        ++row;
    }
    auto cue = addPrePlan(QStringLiteral("预案1"), cues, programsWith({{MT_Audio, 1, true, {}}}));
    EXPECT_EQ(cue->endModeMark(), 1);
    EXPECT_FALSE(cue->isAudioDisabled());
}

// File records count wherever they sit below the programs: straight under a
// program, deep in a layer, or inside another file record.
TEST_F(PrePlanItemTest, SummariesReachFileRecordsAtEveryDepth)
{
    OvDataPack programs = programsWith({{MT_Picture, 0, false, {}}});
    OvDataPack program = programs.firstChild();
    EXPECT_EQ(OvPrePlanMediaItem::endModeMarkOf(programs), 0);
    EXPECT_TRUE(OvPrePlanMediaItem::isAudioDisabledFor(programs));

    program.appendChild(fileRecordOf({MT_Picture, 3, false, {}}));
    EXPECT_EQ(OvPrePlanMediaItem::endModeMarkOf(programs), 3) << "a file right under the program";

    OvDataPack outer = fileRecordOf({MT_Picture, 1, false, {}});
    outer.appendChild(fileRecordOf({MT_Video, 2, true, {}}));
    program.child(QStringLiteral("LayerList")).firstChild().appendChild(outer);
    EXPECT_EQ(OvPrePlanMediaItem::endModeMarkOf(programs), 2) << "a file inside a file";
    EXPECT_FALSE(OvPrePlanMediaItem::isAudioDisabledFor(programs));

    OvDataPack notAFile;
    notAFile.setName(QStringLiteral("files"));
    notAFile.setValue(QStringLiteral("endMode"), 2);
    OvDataPack quiet = programsWith({{MT_Picture, 1, false, {}}});
    quiet.firstChild().appendChild(notAFile);
    EXPECT_EQ(OvPrePlanMediaItem::endModeMarkOf(quiet), 1) << "only records named file count";
}

TEST_F(PrePlanItemTest, FollowsTheMediaOfItsFirstProgramOnlyWhileVisible)
{
    auto clip = makeItem<TestItem>(MT_Video, "clip", "/m/clip.mp4");
    ASSERT_TRUE(manager.addItem(media, clip));
    const OvDataPack programs = programsWith({{MT_Video, 4, true, clip->safeId()}});

    auto cue = addPrePlan(QStringLiteral("预案1"), cues, programs.clone());
    EXPECT_TRUE(cue->followedCreators().contains(clip.get()));
    EXPECT_TRUE(clip->users().contains(static_cast<OvCoreMediaUser *>(cue.get())));

    auto clone = addPrePlan(QStringLiteral("预案1-1"), temporary);
    clone->setPack(programs.clone(), false);
    EXPECT_FALSE(clone->followedCreators().contains(clip.get())) << "clones in hidden groups keep no media open";

    cue->setPack(OvDataPack(), false);
    EXPECT_FALSE(cue->followedCreators().contains(clip.get()));
    EXPECT_FALSE(clip->users().contains(static_cast<OvCoreMediaUser *>(cue.get())));
}

TEST_F(PrePlanItemTest, CloneChainsLeadToTheirRootAndRefuseLoops)
{
    auto a = addPrePlan(QStringLiteral("A"));
    auto b = addPrePlan(QStringLiteral("A-1"), temporary);
    auto c = addPrePlan(QStringLiteral("A-1-1"), temporary);
    EXPECT_EQ(a->cloneSource(true), nullptr);
    ASSERT_TRUE(b->setCloneSource(a.get()));
    ASSERT_TRUE(c->setCloneSource(b.get()));
    EXPECT_EQ(c->cloneSource(false), b.get());
    EXPECT_EQ(c->cloneSource(true), a.get());
    EXPECT_EQ(b->prePlanRecord()->cloneFrom, a->guid());
    EXPECT_EQ(a->subPrePlans(), QList<OvPrePlanMediaItem *>{b.get()});

    // A loop would hang every walk up the chain: refused, nothing changed.
    EXPECT_FALSE(a->setCloneSource(c.get()));
    EXPECT_FALSE(a->setCloneSource(a.get()));
    EXPECT_EQ(a->cloneSource(), nullptr);
    EXPECT_EQ(a->prePlanRecord()->cloneFrom, QStringLiteral("{nullptr_guid}"));
    EXPECT_EQ(c->subPrePlans().size(), 0);

    // Moving a clone leaves its old source's list.
    ASSERT_TRUE(c->setCloneSource(a.get()));
    EXPECT_EQ(b->subPrePlans().size(), 0);
    EXPECT_EQ(a->subPrePlans(), (QList<OvPrePlanMediaItem *>{b.get(), c.get()}));

    // A clone that goes leaves its source's list.
    auto passing = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), "A-2", temporary, PPCT_PrePlan);
    ASSERT_TRUE(passing->setCloneSource(a.get()));
    EXPECT_EQ(a->subPrePlans().size(), 3);
    passing.reset();
    EXPECT_EQ(a->subPrePlans(), (QList<OvPrePlanMediaItem *>{b.get(), c.get()}));
}

TEST_F(PrePlanItemTest, NeighboursAreThePrePlansBesideTheRoot)
{
    auto first = addPrePlan(QStringLiteral("P1"));
    auto clip = makeItem<TestItem>(MT_Video, "clip", "/m/clip.mp4");
    ASSERT_TRUE(manager.addItem(cues, clip));
    auto second = addPrePlan(QStringLiteral("P2"));
    auto third = addPrePlan(QStringLiteral("P3"));
    auto clone = addPrePlan(QStringLiteral("P2-1"), temporary);
    ASSERT_TRUE(clone->setCloneSource(second.get()));

    EXPECT_EQ(second->nextOfRoot(), third.get());
    EXPECT_EQ(third->previousOfRoot(), second.get());
    EXPECT_EQ(clone->nextOfRoot(), third.get()) << "a clone steps from its root";
    EXPECT_EQ(third->nextOfRoot(), nullptr);
    EXPECT_EQ(first->previousOfRoot(), nullptr);
    EXPECT_EQ(second->previousOfRoot(), nullptr) << "the neighbour is no pre-plan";

    OvPrePlanMediaItem loose(createGuid(), OvDataPack(), "loose", nullptr, PPCT_PrePlan);
    EXPECT_EQ(loose.nextOfRoot(), nullptr);
}

TEST_F(PrePlanItemTest, NewNamesTakeTheFirstFreeNumber)
{
    const NameCase withoutPrePlans[] = {
        {PPDT_PrePlan, false, "", "预案1"},
        {PPDT_PrePlan, true, "", "主KV1"},
        {PPDT_PrePlan, false, "开场", "开场"},
        {PPDT_Program, false, "开场", "节目1"},
        {PPDT_SubProgram, false, "", "子节目1"},
    };
    expectNames(withoutPrePlans);

    addPrePlan(QStringLiteral("预案1"));
    addPrePlan(QStringLiteral("开场"));
    addPrePlan(QStringLiteral("节目1"));
    addPrePlan(QStringLiteral("主KV1"));
    addPrePlan(QStringLiteral("预案3"), temporary);  // the temporary library does not count
    const NameCase withPrePlans[] = {
        {PPDT_PrePlan, false, "", "预案2"},
        {PPDT_PrePlan, false, "开场", "预案2"},
        {PPDT_PrePlan, false, "闭幕", "闭幕"},
        {PPDT_PrePlan, true, "", "主KV2"},
        {PPDT_Program, false, "x", "节目2"},
        {PPDT_SubProgram, true, "", "主KV2"},
        {PPDT_PrePlan, false, "预案3", "预案3"},
    };
    expectNames(withPrePlans);
}

} // namespace PrePlanMediaItemCases
