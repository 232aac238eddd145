// Making and cloning pre-plans: clones named after their source with new ids
// (clone groups kept, no keys), records whose clone link is gone or would
// loop, pre-plans made from a stage, a program and program packs, and the
// still pictures of a picture KV.
#include "LibraryTestItems.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanIds.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"

#include "datapack/PackSeeker.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

const QString noClone = QStringLiteral("{nullptr_guid}");

OvDataPack filePack(const QString &guid, const QString &cloneId, int type = 0x1, const QString &debugId = QString())
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), guid);
    file.setValue(QStringLiteral("cloneID"), cloneId);
    file.setValue(QStringLiteral("type"), type);
    if (!debugId.isEmpty())
        file.setValue(QStringLiteral("debugID"), debugId);
    return file;
}

OvDataPack layerPack(const QString &guid, const QList<OvDataPack> &children)
{
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    layer.setValue(QStringLiteral("guid"), guid);
    layer.setValue(QStringLiteral("name"), QStringLiteral("L"));
    for (const OvDataPack &child : children)
        layer.appendChild(child);
    return layer;
}

OvDataPack programsPack(const QString &programGuid, const OvDataPack &layer)
{
    OvDataPack program = OvProgramItem::makeProgramPack(programGuid, QStringLiteral("p"), {});
    program.child(QStringLiteral("LayerList")).appendChild(layer);
    OvDataPack pack;
    pack.appendChild(program);
    return pack;
}

QList<OvDataPack> filesBelow(const OvDataPack &pack)
{
    QList<OvDataPack> files;
    PackSeeker(pack).descendants(false).byName(QStringLiteral("file")).forEach([&files](const OvDataPack &file) {
        files.append(file);
    });
    return files;
}

class ProgramsStage : public OvStageItem
{
public:
    QString guid() const override { return preeditGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return nullptr; }
    void endPerform(OvProgramItem *) override {}
    QList<OvProgramItem *> programsInStage() const override { return shown; }
    bool isW6() const override { return true; }
    QList<OvProgramItem *> shown;
};

struct PrePlanMakingTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *other = nullptr;
    OvMediaGroup *temporary = nullptr;

    void SetUp() override
    {
        cues = addGroup(QStringLiteral("预案"), OvMediaLibraryManager::prePlansGroupType);
        other = addGroup(QStringLiteral("组2"), 0);
        temporary = addGroup(QStringLiteral("tmp"), OvMediaLibraryManager::temporaryGroupType);
        temporary->setVisible(false);
        OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 800);
    }

    OvMediaGroup *addGroup(const QString &name, int type)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        manager.root()->addChild(group, -1, false);
        return group;
    }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QString &name, const OvDataPack &pack = OvDataPack())
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), pack, name, cues, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
        return item;
    }
};

} // namespace

TEST_F(PrePlanMakingTest, ClonesAreNumberedSubPrePlansWithoutKeysOrIntoAGroupWithoutLink)
{
    auto source = addPrePlan(QStringLiteral("A"));
    source->setShortcut(QStringLiteral("Ctrl+F7"));
    source->setKvShortcut(1);

    OvPrePlanMediaItem *first = source->cloneInto(nullptr);
    OvPrePlanMediaItem *second = source->cloneInto(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), QStringLiteral("A-1"));
    EXPECT_EQ(second->name(), QStringLiteral("A-2"));
    EXPECT_EQ(first->parent(), temporary);
    EXPECT_EQ(first->cloneSource(), source.get());
    EXPECT_EQ(source->subPrePlans(), (QList<OvPrePlanMediaItem *>{first, second}));
    EXPECT_EQ(manager.itemById(first->guid()), first) << "registered in the library";
    EXPECT_TRUE(first->shortcut().isEmpty());
    EXPECT_EQ(first->kvShortcut(), -1);

    auto lone = addPrePlan(QStringLiteral("B"));
    OvPrePlanMediaItem *copy = lone->cloneInto(other);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), QStringLiteral("B-1"));
    EXPECT_EQ(copy->parent(), other);
    EXPECT_EQ(copy->cloneSource(), nullptr);
    EXPECT_EQ(copy->prePlanRecord()->cloneFrom, noClone);
}

TEST_F(PrePlanMakingTest, ACloneRenewsItsIdsKeepingCloneGroupsAndMapsWhatItIsGiven)
{
    const QString programId = createGuid();
    const QString layerId = createGuid();
    const QString masterId = createGuid();
    const QString sharedClone = createGuid();
    OvDataPack control;
    control.setName(QStringLiteral("ctrl"));
    control.setValue(QStringLiteral("guid"), createGuid());
    auto source = addPrePlan(QStringLiteral("A"),
                             programsPack(programId, layerPack(layerId, {filePack(masterId, noClone),
                                                                         filePack(createGuid(), sharedClone),
                                                                         filePack(createGuid(), sharedClone),
                                                                         filePack(createGuid(), noClone, 512, masterId),
                                                                         control})));
    const QList<OvDataPack> before = filesBelow(source->programPack());

    OvPrePlanMediaItem *plain = source->cloneInto(nullptr);
    ASSERT_TRUE(plain);
    const QList<OvDataPack> files = filesBelow(plain->programPack());
    ASSERT_EQ(files.size(), 4);
    for (int index = 0; index < files.size(); ++index)
        EXPECT_NE(files[index].valueText(QStringLiteral("guid")), before[index].valueText(QStringLiteral("guid")));
    EXPECT_EQ(files[0].valueText(QStringLiteral("cloneID")), noClone);
    EXPECT_NE(files[1].valueText(QStringLiteral("cloneID")), sharedClone);
    EXPECT_EQ(files[1].valueText(QStringLiteral("cloneID")), files[2].valueText(QStringLiteral("cloneID")))
        << "clones of one another stay so";
    EXPECT_EQ(files[3].valueText(QStringLiteral("debugID")), QString()) << "an empty map leaves nothing to watch";
    const OvDataPack program = plain->programPack().firstChild();
    EXPECT_NE(program.valueText(QStringLiteral("guid")), programId);
    EXPECT_EQ(program.valueText(QStringLiteral("from")), plain->guid());
    EXPECT_EQ(before.first().valueText(QStringLiteral("guid")), masterId) << "the source is left alone";

    const QString newGuid = createGuid();
    const QString newMaster = createGuid();
    OvPrePlanMediaItem *mapped = source->clone({{source->guid(), newGuid}, {masterId, newMaster}}, other);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->guid(), newGuid);
    const QList<OvDataPack> mappedFiles = filesBelow(mapped->programPack());
    EXPECT_EQ(mappedFiles[0].valueText(QStringLiteral("guid")), newMaster);
    EXPECT_EQ(mappedFiles[3].valueText(QStringLiteral("debugID")), newMaster) << "the watcher follows its file";
}

TEST_F(PrePlanMakingTest, ARecordsCloneLinkToAGoneOrItsOwnPrePlanIsDropped)
{
    auto gone = addPrePlan(QStringLiteral("gone"));
    const QString goneId = gone->guid();
    ASSERT_TRUE(manager.removeItem(gone.get()));
    gone.reset();

    struct Case
    {
        const char *what;
        bool selfLink;
    } cases[] = {{"deleted source", false}, {"itself", true}};
    for (const Case &test : cases) {
        st_PreplanMediaStru record;
        record.resourceid = createGuid();
        record.name = QStringLiteral("R");
        record.cloneFrom = test.selfLink ? record.resourceid : goneId;
        record.used = true;
        record.inDuration = 1200;
        auto item = OvPrePlanMediaItem::makeFromRecord(other, record, 0);
        EXPECT_EQ(item->cloneSource(), nullptr) << test.what;
        EXPECT_EQ(item->prePlanRecord()->cloneFrom, noClone) << test.what;
        EXPECT_EQ(item->parent(), other) << test.what;
        EXPECT_TRUE(item->isUsed()) << test.what;
        EXPECT_EQ(item->inDuration(), 1200) << test.what;
        other->removeChild(item.get(), false);
    }
}

TEST_F(PrePlanMakingTest, SavingAStageMergesItsProgramsWithNewIdsAndAnEmptyStageStillMakesOne)
{
    EXPECT_EQ(OvPrePlanMediaItem::makeFromStage(nullptr, QStringLiteral("x"), cues, 0, 0, 0, QString()), nullptr);

    ProgramsStage stage;
    OvPrePlanMediaItem *empty =
        OvPrePlanMediaItem::makeFromStage(&stage, QStringLiteral("E"), cues, PPDT_PrePlan, PPCT_PrePlan, 1, QString());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->programPack().childCount(), 0);
    EXPECT_EQ(empty->inDuration(), 800);
    EXPECT_EQ(empty->invokeType(), 1);

    std::vector<std::unique_ptr<OvProgramItem>> programs;
    QStringList oldFiles;
    for (const char *name : {"one", "two"}) {
        programs.push_back(std::make_unique<OvProgramItem>(createGuid(), QString::fromLatin1(name)));
        OvProgramItem *program = programs.back().get();
        program->bind(OvProgramItem::makeProgramPack(program->guid(), QString::fromLatin1(name), {}));
        const QString fileId = createGuid();
        oldFiles << fileId;
        program->addLayer(layerPack(createGuid(), {filePack(fileId, noClone)}), false);
    }
    stage.shown = {programs[0].get(), programs[1].get(), programs[0].get()};
    const QString guid = createGuid();
    OvPrePlanMediaItem *saved =
        OvPrePlanMediaItem::makeFromStage(&stage, QStringLiteral("S"), cues, PPDT_PrePlan, PPCT_PrePlan, 0, guid);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->guid(), guid);
    ASSERT_EQ(saved->programPack().childCount(), 1) << "one merged program";
    const OvDataPack merged = saved->programPack().firstChild();
    EXPECT_EQ(merged.valueText(QStringLiteral("name")), QStringLiteral("S"));
    EXPECT_EQ(merged.valueText(QStringLiteral("from")), guid);
    EXPECT_TRUE(merged.value(QStringLiteral("bIsW6")).toBool());
    const QList<OvDataPack> files = filesBelow(merged);
    ASSERT_EQ(files.size(), 2) << "the repeated first program is merged once";
    for (const OvDataPack &file : files)
        EXPECT_FALSE(oldFiles.contains(file.valueText(QStringLiteral("guid"))));
}

TEST_F(PrePlanMakingTest, AProgramAndProgramPacksBecomePrePlans)
{
    OvProgramItem program(createGuid(), QStringLiteral("live"));
    const QString layerId = createGuid();
    program.bind(OvProgramItem::makeProgramPack(program.guid(), QStringLiteral("live"), {}));
    program.addLayer(layerPack(layerId, {filePack(createGuid(), noClone)}), false);

    OvPrePlanMediaItem *made = OvPrePlanMediaItem::makeFromProgram(&program, QStringLiteral("P"), cues, 1, 0);
    ASSERT_TRUE(made);
    const OvDataPack copy = made->programPack().firstChild();
    EXPECT_EQ(copy.valueText(QStringLiteral("guid")), program.guid()) << "the program keeps its id";
    EXPECT_EQ(copy.valueText(QStringLiteral("name")), QStringLiteral("P"));
    EXPECT_NE(copy.child(QStringLiteral("LayerList")).firstChild().valueText(QStringLiteral("guid")), layerId);
    EXPECT_FALSE(copy.isBound()) << "a copy, not the live pack";
    EXPECT_EQ(made->dataType(), 1);

    for (bool throughCommand : {true, false}) {
        const QString guid = createGuid();
        OvPrePlanMediaItem *packed = OvPrePlanMediaItem::makeFromProgramPacks(
            guid, {program.bindData()}, QStringLiteral("K"), 0, PPCT_PrePlan, other, throughCommand);
        ASSERT_TRUE(packed) << throughCommand;
        EXPECT_EQ(manager.itemById(guid), packed) << throughCommand;
        EXPECT_EQ(packed->parent(), other);
        EXPECT_EQ(packed->programPack().firstChild().valueText(QStringLiteral("from")), guid);
        EXPECT_EQ(packed->outDuration(), 800);
    }
}

TEST_F(PrePlanMakingTest, APictureKvStoresItsLiveFilesAsStillPictures)
{
    auto picture = makeItem(MT_Picture, QStringLiteral("clip.jpg"));
    struct Case
    {
        int endMode;
        int playMode;
        int savedEndMode;
        int savedPlayMode;
    } cases[] = {{1, 1, 0, 1}, {0, 2, 4, 0}, {3, 0, 3, 0}};
    const auto liveFile = [](const QString &fileId, const Case &test) {
        OvDataPack file = filePack(fileId, noClone);
        file.setValue(QStringLiteral("endMode"), test.endMode);
        file.setValue(QStringLiteral("playMode"), test.playMode);
        file.setValue(QStringLiteral("enableTimeCut"), true);
        return file;
    };
    const auto expectStill = [&](const OvDataPack &saved, const Case &test) {
        EXPECT_EQ(saved.value(QStringLiteral("type")).toInt(), 4);
        EXPECT_EQ(saved.valueText(QStringLiteral("resourceid")), picture->safeId());
        EXPECT_EQ(saved.valueText(QStringLiteral("name")), QStringLiteral("clip.jpg"));
        EXPECT_EQ(saved.value(QStringLiteral("endMode")).toInt(), test.savedEndMode) << test.endMode;
        EXPECT_EQ(saved.value(QStringLiteral("playMode")).toInt(), test.savedPlayMode) << test.playMode;
        EXPECT_FALSE(saved.value(QStringLiteral("enableTimeCut")).toBool());
    };
    for (const Case &test : cases) {
        const QString fileId = createGuid();
        OvDataPack program = programsPack(createGuid(), layerPack(createGuid(), {liveFile(fileId, test)})).firstChild();
        OvPrePlanIds::GuidMap renewed;
        OvPrePlanIds::renewForStage(program, {{fileId, picture.get()}}, renewed);
        const OvDataPack saved = filesBelow(program).first();
        expectStill(saved, test);
        EXPECT_EQ(renewed.value(fileId), saved.valueText(QStringLiteral("guid")));

        // A pre-plan saved with its live files, whose picture came later:
        // the file it names becomes the same still picture, the other stays.
        const QString otherId = createGuid();
        OvDataPack prePlanPrograms =
            programsPack(createGuid(), layerPack(createGuid(), {liveFile(fileId, test), filePack(otherId, noClone)}));
        const auto became = OvPrePlanIds::becomePictures(prePlanPrograms, {{fileId, picture.get()}});
        EXPECT_EQ(became, (QSet<const OvMediaItemBase *>{picture.get()}));
        const QList<OvDataPack> files = filesBelow(prePlanPrograms);
        ASSERT_EQ(files.size(), 2);
        expectStill(files[0], test);
        EXPECT_EQ(files[0].valueText(QStringLiteral("guid")), fileId) << "the file keeps its GUID";
        EXPECT_EQ(files[1].value(QStringLiteral("type")).toInt(), 0x1) << "a file no picture names stays live";
        EXPECT_TRUE(OvPrePlanIds::becomePictures(prePlanPrograms, {{createGuid(), picture.get()}}).isEmpty());
    }
}

TEST_F(PrePlanMakingTest, AMainKvHoldsItsMergedProgramsAndTakesTheFreeKvKeys)
{
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    for (const char *name : {"main", "insert"}) {
        programs.push_back(std::make_unique<OvProgramItem>(createGuid(), QString::fromLatin1(name)));
        OvProgramItem *program = programs.back().get();
        program->bind(OvProgramItem::makeProgramPack(program->guid(), QString::fromLatin1(name), {}));
        program->addLayer(layerPack(createGuid(), {filePack(createGuid(), noClone)}), false);
    }
    programs[0]->setFromPreplan(createGuid(), PPDT_Program);
    // Nothing binds the keys: a key in the map without owner is free.
    for (int index = 0; index < 3; ++index) {
        OvPrePlanMediaItem holder(createGuid(), OvDataPack(), QStringLiteral("H"), nullptr, PPCT_MainKV);
        holder.setKvShortcut(index);
    }
    ASSERT_EQ(OvPrePlanMediaItem::kvBindings().size(), 3);

    const QString guid = createGuid();
    auto kv = OvPrePlanMediaItem::makeMainKV(guid, {programs[0].get(), programs[1].get()}, QStringLiteral("KV"),
                                             other, PPCT_MainKV);
    ASSERT_EQ(kv->programPack().childCount(), 1);
    EXPECT_EQ(kv->programPack().firstChild().valueText(QStringLiteral("name")), QStringLiteral("KV"));
    EXPECT_EQ(filesBelow(kv->programPack()).size(), 2) << "both programs' files in one";
    EXPECT_EQ(kv->parent(), other);
    EXPECT_EQ(kv->dataType(), PPDT_PrePlan);
    EXPECT_EQ(kv->kvShortcut(), 2) << "every free key, the last one kept";

    auto none = OvPrePlanMediaItem::makeMainKV(createGuid(), {programs[1].get(), programs[1].get()},
                                               QStringLiteral("none"), nullptr, PPCT_MainKV);
    EXPECT_EQ(none->programPack().childCount(), 0) << "no main program among several, no program";
    other->removeChild(kv.get(), false);
}
