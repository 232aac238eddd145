// The libraries of a project: the fixed libraries and the defaults of a new
// project, items made from library elements, the five library packs written
// to XML and read back (fresh and merged from a master), and split inputs.
#include "LibraryTestItems.h"

#include "library/OvKvPictures.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvTableData.h"
#include "media/OvTableMediaItem.h"
#include "features/wordart/OvRovivizeRoreInfo.h"
#include "project/OvProject.h"
#include "programs/OvProgramItem.h"
#include "project/OvGlobalInitializer.h"

#include "command/OvCommandManager.h"
#include "datapack/OvDataPackXml.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QMap>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

const QString mediaLibraryId = QStringLiteral("{B7CB8181-E686-4D41-A7EC-7D686417FCDF}");
const QString playListsId = QStringLiteral("{324DEDC3-E7D4-41BC-BF3A-AFDE334C8AD2}");
const QString temporaryId = QStringLiteral("{727B2C7C-4CE1-4429-85B0-49901F8E1EB8}");
const QString prePlansId = QStringLiteral("{C8F8FDB3-7CFB-4CFC-95BA-21AA0FB72652}");

QString xmlOf(const OvDataPack &pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    EXPECT_TRUE(OvDataPack::writeXml(writer, pack));
    return text;
}

OvDataPack packOfXml(const QString &text)
{
    OvDataPack pack;
    EXPECT_TRUE(OvDataPackXml::readDocument(text.toUtf8(), pack)) << qPrintable(text);
    return pack;
}

OvDataPack fileElement(int type, const QString &guid, const QString &name, const QString &path = QString())
{
    OvDataPack element;
    element.setName(QStringLiteral("file"));
    element.setValue(QStringLiteral("type"), type);
    element.setValue(QStringLiteral("resourceid"), guid);
    element.setValue(QStringLiteral("name"), name);
    element.setValue(QStringLiteral("path"), path);
    return element;
}

QString writePicture(const QDir &folder, const QString &name)
{
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

// The project's five libraries, in the order a project writes them.
struct SavedLibraries
{
    QString media, temporary, prePlans, programs, subPrograms;

    bool operator==(const SavedLibraries &other) const
    {
        return media == other.media && temporary == other.temporary && prePlans == other.prePlans
               && programs == other.programs && subPrograms == other.subPrograms;
    }
};

void PrintTo(const SavedLibraries &saved, std::ostream *out)
{
    *out << qPrintable(saved.media + '\n' + saved.temporary + '\n' + saved.prePlans + '\n' + saved.programs + '\n'
                       + saved.subPrograms);
}

struct LibraryStoreTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        InvokerHelper::initOnLoad();
    }

    QTemporaryDir folder;
    std::unique_ptr<OvMediaLibraryManager> manager = std::make_unique<OvMediaLibraryManager>();

    void TearDown() override { OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QVariant()); }

    OvMediaGroup *library(int groupType) const { return manager->groupOfType(groupType); }

    // Items fill their records while they initialise; a saved pack is only
    // stable once they are done (an item whose file is missing waits for it).
    void waitSettled()
    {
        ASSERT_TRUE(waitFor([this] {
            for (OvMediaItemBase *item : manager->mediaItemsOfType(-1))
                if (item->initState() == IS_Initialising && item->sourceState() != SS_Missing)
                    return false;
            return true;
        }));
    }

    SavedLibraries save()
    {
        waitSettled();
        return {xmlOf(manager->mediaLibsPack()), xmlOf(manager->tmpLibPack()), xmlOf(manager->prePlanLibPack()),
                xmlOf(manager->programLibPack()), xmlOf(manager->subProgramLibPack())};
    }

    // A project opened afresh: defaults first, then the libraries in the
    // project's order.
    void reopen(const SavedLibraries &saved)
    {
        manager.reset();
        manager = std::make_unique<OvMediaLibraryManager>();
        manager->makeDefaultGroups(false);
        manager->loadMediaLibs(packOfXml(saved.media), false);
        manager->loadPrePlanLib(packOfXml(saved.prePlans), false);
        manager->loadProgramLib(packOfXml(saved.programs));
        manager->loadSubProgramLib(packOfXml(saved.subPrograms));
        manager->loadTmpLib(packOfXml(saved.temporary));
    }

    OvPrePlanMediaItem *addPrePlan(OvMediaGroup *group, const QString &name)
    {
        OvDataPack element;
        element.setName(QStringLiteral("PrePlan"));
        element.setValue(QStringLiteral("name"), name);
        element.setValue(QStringLiteral("guid"), createGuid());
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
        return dynamic_cast<OvPrePlanMediaItem *>(manager->addPrePlanItem(group, element));
    }

    OvMediaItemBase *addClock(OvMediaGroup *group, const QString &name)
    {
        return manager->createItemFromPack(group, fileElement(MT_NumClock, createGuid(), name));
    }

    QStringList namesIn(const OvMediaNode *group) const
    {
        QStringList names;
        for (OvMediaNode *child : group->children()) {
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                names.append(item->name());
            else if (auto *sub = dynamic_cast<OvMediaGroup *>(child))
                names.append('[' + sub->name() + ']');
        }
        return names;
    }
};

QList<int> rootTypes(OvMediaLibraryManager &manager)
{
    QList<int> types;
    for (OvMediaGroup *group : manager.topGroups())
        types.append(group->groupType());
    return types;
}

} // namespace

TEST_F(LibraryStoreTest, DefaultGroupsAreMadeOnceInTheirOrderWithTheirKinds)
{
    manager->makeDefaultGroups(false);
    EXPECT_EQ(rootTypes(*manager), (QList<int>{1, 16, 2, 512, 8, 256, 4})) << "no effects group without effects";
    EXPECT_EQ(library(1)->safeId(), mediaLibraryId);
    EXPECT_FALSE(library(512)->isVisible());
    EXPECT_TRUE(library(8)->isVisible());
    EXPECT_EQ(library(1)->acceptedTypes(), int(0xFFFCFBFF));
    EXPECT_EQ(library(2)->acceptedTypes(), 0x400);
    EXPECT_EQ(library(8)->acceptedTypes(), 0x20000);
    EXPECT_EQ(library(512)->acceptedTypes(), -1);
    // The two program libraries, visible and empty until a new project.
    EXPECT_EQ(library(256)->name(), QStringLiteral("节目"));
    EXPECT_EQ(library(4)->name(), QStringLiteral("子节目"));
    EXPECT_EQ(library(4)->acceptedTypes(), 0x100);
    EXPECT_TRUE(library(256)->isVisible() && library(4)->isVisible());
    EXPECT_TRUE(library(256)->isEmpty() && library(4)->isEmpty());

    // A second call adds nothing, and the effects come with their table.
    g_EffectStringList().append(OvEffectTypeEntry{7, QStringLiteral("fade"), QString(), QString(), {}});
    manager->makeDefaultGroups(false);
    manager->makeDefaultGroups(false);
    g_EffectStringList().clear();
    EXPECT_EQ(rootTypes(*manager), (QList<int>{1, 16, 2, 512, 8, 256, 4, 64}));
    ASSERT_EQ(library(64)->childCount(), 1);
    EXPECT_EQ(dynamic_cast<OvMediaItemBase *>(library(64)->childAt(0))->mediaType(), int(MT_Effect));

    // An existing GUID gives its object back; another object's GUID no group.
    EXPECT_EQ(manager->createGroup(mediaLibraryId, "other", 2, nullptr, -1, false, true), library(1));
    EXPECT_EQ(library(1)->groupType(), 1);
    auto clock = addClock(library(1), "clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(manager->createGroup(clock->safeId(), "g", 1, nullptr, -1, false, true), nullptr);
}

TEST_F(LibraryStoreTest, ANewProjectGetsTheFirstPrePlanGroupsDefaultPrePlansAndTheDemoMedia)
{
    ASSERT_TRUE(folder.isValid());
    const QDir install(folder.path());
    ASSERT_TRUE(install.mkpath("Language/zh_cn/Demo") && install.mkpath("Language/All/Demo"));
    writePicture(install.filePath("Language/zh_cn/Demo"), "b-stage.png");
    writePicture(install.filePath("Language/All/Demo"), "A-logo.PNG");
    QFile notes(install.filePath("Language/All/Demo/readme.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    manager->makeDefaultGroups(true);
    EXPECT_EQ(namesIn(library(8)), (QStringList{"[主KV]", "[预案组1]"}));
    EXPECT_EQ(library(8)->childAt(0)->safeId(), OvMediaKinds::mainKvGroupId());
    EXPECT_EQ(namesIn(library(256)), (QStringList{"[节目-文件夹1]"}));
    EXPECT_EQ(namesIn(library(4)), (QStringList{"[子节目-文件夹1]"}));
    EXPECT_EQ(library(256)->childGroupAt(0)->groupType(), 256);
    EXPECT_TRUE(manager->hasMainKvGroup());
    QStringList defaults;
    for (OvMediaNode *child : library(512)->children())
        defaults.append(child->safeId());
    EXPECT_EQ(defaults, (QStringList{"Default_Preplan_Real", "Default_Preplan_Preedit"}));
    auto *real = dynamic_cast<OvPrePlanMediaItem *>(manager->itemById("Default_Preplan_Real"));
    ASSERT_NE(real, nullptr);
    ASSERT_EQ(real->programPack().childCount(), 1);
    EXPECT_EQ(real->programPack().firstChild().value("name").toString(), real->name());
    // Demo pictures of both folders, the text file left out.
    manager->importBuiltinMedia({install.filePath("Language/zh_cn/Demo"), install.filePath("Language/All/Demo")});
    EXPECT_EQ(namesIn(library(1)), (QStringList{"b-stage.png", "A-logo.PNG"}));
    for (OvMediaNode *child : library(1)->children())
        EXPECT_EQ(dynamic_cast<OvMediaItemBase *>(child)->mediaType(), int(MT_Picture));
}

TEST_F(LibraryStoreTest, ElementsWithoutAMakerOrWithATakenIdMakeNoItem)
{
    manager->makeDefaultGroups(false);
    const QString id = createGuid();
    EXPECT_EQ(manager->createItemFromPack(library(1), fileElement(MT_Pdf, id, "doc.pdf", "/x/doc.pdf")), nullptr);
    EXPECT_EQ(manager->createItemFromPack(library(1), fileElement(0, id, "none")), nullptr);
    EXPECT_EQ(manager->itemById(id), nullptr);
    ASSERT_NE(manager->createItemFromPack(library(1), fileElement(MT_NumClock, id, "clock")), nullptr);
    EXPECT_EQ(manager->createItemFromPack(library(1), fileElement(MT_Debug, id, "again")), nullptr);
    EXPECT_EQ(library(1)->childCount(), 1);
    EXPECT_EQ(manager->itemCount(), 1);
}

// Every kind that makes items from library elements comes back from a saved
// project, including those the reader once dropped (NDI).
TEST_F(LibraryStoreTest, EveryMediaKindSurvivesSaveAndReopen)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(false);
    const QList<int> kinds = OvGlobalInitializer::instance()->itemMakers().keys();
    for (int required : {int(MT_Video), int(MT_Audio), int(MT_Picture), int(MT_Capture), int(MT_Ndi), int(MT_Http),
                         int(MT_NumClock), int(MT_CountDown), int(MT_PositiveTime), int(MT_Debug),
                         int(MT_RovivizeRore), int(MT_BoxBody), int(MT_SequenceFrames), int(MT_Spout)})
        EXPECT_TRUE(kinds.contains(required)) << std::hex << required;
    const QString picture = writePicture(QDir(folder.path()), "still.png");
    QMap<QString, QPair<int, QString>> made;
    for (int kind : kinds) {
        // Play lists and pre-plans have elements of their own.
        if (kind == MT_PlayList || kind == MT_PrePlan)
            continue;
        const QString guid = createGuid();
        const QString path = kind == MT_Picture ? picture
                             : kind == MT_Ndi   ? QStringLiteral("STUDIO (Camera 1)")
                             : kind == MT_Http  ? QStringLiteral("http://127.0.0.1:9/live")
                                                : folder.filePath(QString::number(kind, 16) + ".bin");
        OvMediaItemBase *item = manager->createItemFromPack(
            library(1), fileElement(kind, guid, QStringLiteral("kind %1").arg(kind, 0, 16), path));
        EXPECT_NE(item, nullptr) << std::hex << kind;
        if (item)
            made.insert(guid, {kind, item->name()});
    }
    const SavedLibraries first = save();
    reopen(first);
    for (auto entry = made.cbegin(); entry != made.cend(); ++entry) {
        OvMediaItemBase *item = manager->itemById(entry.key());
        ASSERT_NE(item, nullptr) << std::hex << entry.value().first;
        EXPECT_EQ(item->mediaType(), entry.value().first);
        EXPECT_EQ(item->name(), entry.value().second);
        EXPECT_EQ(item->parent(), library(1));
    }
    EXPECT_EQ(save(), first);
}

// Tables and word art keep their content in the project's side data, which
// the project collects with message 1629 while it saves and hands back with
// 1630 after it has read the libraries.
TEST_F(LibraryStoreTest, FilledTablesAndWordArtSurviveSaveAndReopen)
{
    manager->makeDefaultGroups(false);
    const QString tableId = createGuid(), wordId = createGuid();
    auto *table = dynamic_cast<OvTableMediaItem *>(
        manager->createItemFromPack(library(1), fileElement(MT_Table, tableId, QStringLiteral("prices"))));
    auto *word = dynamic_cast<OvColofulWordMediaItem *>(
        manager->createItemFromPack(library(1), fileElement(MT_RovivizeRore, wordId, QStringLiteral("title"))));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(word, nullptr);

    OvTableData filled;
    filled.rowHeights = {40, 52};
    filled.columnWidths = {150, 90, 120};
    filled.texts = QStringList{"品名", "数量", "价格", "apples", "12", "3.50 €"};
    table->applyTableData(filled.toBytes());
    RovivizeRore::OvRovivizeRoreInfo art = word->wordParams();
    art.text = QStringLiteral("欢迎光临\nWelcome");
    art.font = QFont(QStringLiteral("DejaVu Sans"), 33);
    word->applyWordParams(art);

    const SavedLibraries libraries = save();
    // The side data as the project writes it into its file.
    QVariantMap collected;
    OvMsgEngine::instance()->sendPointer(1629, &collected, false);
    QByteArray sideData;
    {
        QDataStream stream(&sideData, QIODevice::WriteOnly);
        stream << collected;
    }
    ASSERT_TRUE(collected.contains(tableId));
    ASSERT_TRUE(collected.contains(wordId));

    reopen(libraries);
    QVariantMap restored = OvProject::readSerializationMap(sideData);
    ASSERT_EQ(restored.keys(), collected.keys());
    OvMsgEngine::instance()->sendPointer(1630, &restored, false);

    auto *tableAgain = dynamic_cast<OvTableMediaItem *>(manager->itemById(tableId));
    auto *wordAgain = dynamic_cast<OvColofulWordMediaItem *>(manager->itemById(wordId));
    ASSERT_NE(tableAgain, nullptr);
    ASSERT_NE(wordAgain, nullptr);
    OvTableData read;
    QString error;
    ASSERT_TRUE(OvTableData::fromBytes(tableAgain->tableData(), read, &error)) << error.toStdString();
    EXPECT_EQ(read.rowHeights, filled.rowHeights);
    EXPECT_EQ(read.columnWidths, filled.columnWidths);
    ASSERT_EQ(read.texts.size(), filled.texts.size());
    for (int cell = 0; cell < filled.texts.size(); ++cell)
        EXPECT_EQ(read.texts.at(cell), filled.texts.at(cell)) << "cell " << cell;
    const RovivizeRore::OvRovivizeRoreInfo artAgain = wordAgain->wordParams();
    EXPECT_EQ(artAgain.text, art.text);
    EXPECT_EQ(artAgain.font.family(), art.font.family());
    EXPECT_EQ(artAgain.font.pointSize(), 33);
}

TEST_F(LibraryStoreTest, SavedLibrariesReopenByteForByte)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(false);
    OvMediaGroup *media = library(1);
    OvMediaGroup *shows = manager->createGroup(createGuid(), "shows", 1, media, -1, true, true);
    OvMediaGroup *hidden = manager->createGroup(createGuid(), "hidden", 1, shows, -1, false, false);
    OvMediaItemBase *still = manager->createItemFromPack(
        hidden, fileElement(MT_Picture, createGuid(), "still", writePicture(QDir(folder.path()), "still.png")));
    OvMediaItemBase *clock = addClock(shows, "clock");
    addClock(media, "lobby clock");
    ASSERT_TRUE(still && clock);
    std::shared_ptr<OvMediaItemBase> list(OvPlayListMediaItem::create(
        nullptr, createGuid(), "loop", {{still->safeId(), QString(), 0, 2}, {clock->safeId()}, {still->safeId()}}));
    ASSERT_TRUE(manager->addItem(library(2), list));
    const QString listId = list->safeId();
    list.reset();

    OvMediaGroup *cues = manager->createGroup(createGuid(), "cues", 8, library(8), -1, false, true);
    manager->createGroup(createGuid(), "spare", 8, library(8), -1, false, false);
    addPrePlan(cues, "opening");
    addPrePlan(cues, "finale");
    manager->setActiveGroup(cues);
    OvMediaGroup *programs = library(256);
    addPrePlan(manager->createGroup(createGuid(), "set", 256, programs, -1, false, false), "p1");
    OvMediaGroup *subPrograms = library(4);
    addPrePlan(manager->createGroup(createGuid(), "sub set", 4, subPrograms, -1, false, true), "s1");
    auto *playing = addPrePlan(library(512), "playing clone");
    playing->setUsing(true);
    addPrePlan(library(512), "idle clone");

    const SavedLibraries first = save();
    EXPECT_FALSE(first.temporary.contains("idle clone")) << "a clone no program plays is not kept";
    EXPECT_TRUE(first.temporary.contains("playing clone"));
    for (const QString &foreign : {prePlansId, temporaryId, programs->safeId(), subPrograms->safeId()})
        EXPECT_FALSE(first.media.contains(foreign)) << qPrintable(foreign);

    reopen(first);
    EXPECT_EQ(save(), first);
    OvMediaGroup *shows2 = library(1)->childGroupAt(0);
    ASSERT_NE(shows2, nullptr);
    EXPECT_TRUE(shows2->isUnfold());
    EXPECT_FALSE(shows2->childGroupAt(0)->isVisible());
    EXPECT_EQ(namesIn(library(1)), (QStringList{"[shows]", "lobby clock"}));
    auto *list2 = dynamic_cast<OvPlayListMediaItem *>(manager->itemById(listId));
    ASSERT_NE(list2, nullptr);
    EXPECT_EQ(list2->entries().size(), 3);
    EXPECT_EQ(list2->parent(), library(2));
    EXPECT_EQ(namesIn(library(8)->childGroupAt(0)), (QStringList{"opening", "finale"}));
    EXPECT_TRUE(library(8)->childGroupAt(0)->isSelected());
    EXPECT_FALSE(library(256)->childGroupAt(0)->isVisible());
}

TEST_F(LibraryStoreTest, MergingAMastersLibrariesKeepsMovesAndRemovesWhatItNoLongerHolds)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(true);
    OvMediaGroup *media = library(1);
    OvMediaGroup *a = manager->createGroup(createGuid(), "a", 1, media, -1, false, true);
    OvMediaGroup *b = manager->createGroup(createGuid(), "b", 1, media, -1, false, true);
    OvMediaItemBase *kept = addClock(a, "kept");
    OvMediaGroup *cues = manager->createGroup(createGuid(), "cues", 8, library(8), -1, false, true);
    OvPrePlanMediaItem *first = addPrePlan(cues, "first");
    OvPrePlanMediaItem *second = addPrePlan(cues, "second");
    const QString master = xmlOf(manager->mediaLibsPack());
    const QString masterPrePlans = xmlOf(manager->prePlanLibPack());

    // The station drifts: groups swapped, an item moved, new items and a
    // play list using one of them, a pre-plan group and pre-plans the
    // master never had, the pre-plans reordered.
    media->removeChild(a, true);
    media->addChild(a, -1, true);
    b->addChild(media->removeChild(kept, true), -1, true);
    OvMediaItemBase *extra = addClock(b, "extra");
    MediaTestUser user;
    user.attach(extra);
    std::shared_ptr<OvMediaItemBase> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "uses extra", {{extra->safeId()}}));
    ASSERT_TRUE(manager->addItem(library(2), list));
    OvMediaGroup *local = manager->createGroup(createGuid(), "local", 8, library(8), -1, false, true);
    addPrePlan(local, "local cue");
    addPrePlan(cues, "third");
    cues->removeChild(first, true);
    cues->addChild(first, -1, true);
    const QString extraId = extra->safeId();
    const QString listId = list->safeId();
    list.reset();

    const int commandsBefore = OvCMD::OvCommandManager::instance()->count();
    manager->loadMediaLibs(packOfXml(master), true);
    manager->loadPrePlanLib(packOfXml(masterPrePlans), true);
    EXPECT_EQ(OvCMD::OvCommandManager::instance()->count(), commandsBefore) << "a load is no undoable step";
    EXPECT_EQ(xmlOf(manager->mediaLibsPack()), master);
    EXPECT_EQ(manager->itemById(extraId), nullptr) << "detached from its users and removed";
    EXPECT_EQ(manager->itemById(listId), nullptr);
    EXPECT_EQ(manager->itemById(kept->safeId()), kept) << "kept items are the same objects";
    EXPECT_EQ(kept->parent(), a);
    EXPECT_EQ(namesIn(cues), (QStringList{"first", "second"}));
    EXPECT_EQ(manager->itemById(second->safeId()), second);
    // A pre-plan group the master lacks stays, emptied; the main KV group too.
    EXPECT_TRUE(manager->isAlive(local));
    EXPECT_TRUE(local->isEmpty());
    EXPECT_TRUE(manager->hasMainKvGroup());
}

TEST_F(LibraryStoreTest, TheFirstPrePlanGroupIsNamedInTheInterfaceLanguage)
{
    struct Case
    {
        QVariant language;
        QString saved;
        QString loaded;
    };
    const Case cases[] = {
        {1, "主KV", "KV"},
        {QStringLiteral("en"), "主KV", "KV"},
        {1, "KV", "KV"},
        {0, "KV", "主KV"},
        {0, "主KV", "主KV"},
        {QVariant(), "cues", "cues"},
    };
    manager->makeDefaultGroups(true);
    for (const Case &c : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), c.language);
        OvDataPack pack;
        pack.setName("PrePlanLib");
        for (const QString &name : {c.saved, QStringLiteral("KV")}) {
            OvDataPack group;
            group.setName("prePlanGroup");
            group.setValue("name", name);
            group.setValue("guid", pack.childCount() == 0 ? OvMediaKinds::mainKvGroupId() : createGuid());
            pack.appendChild(group);
        }
        manager->loadPrePlanLib(packOfXml(xmlOf(pack)), false);
        auto *mainKv = OvSafeObject::castGet<OvMediaGroup>(OvMediaKinds::mainKvGroupId());
        ASSERT_NE(mainKv, nullptr);
        EXPECT_EQ(mainKv->name(), c.loaded) << qPrintable(c.language.toString() + ' ' + c.saved);
        EXPECT_EQ(library(8)->childGroups(false).last()->name(), "KV") << "only the first group is renamed";
    }
}

TEST_F(LibraryStoreTest, AFreshPlayListLandsInThePlayListsAndMakesItsMissingMedia)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(false);
    const QString picture = writePicture(QDir(folder.path()), "slide.png");
    const QString entryId = createGuid();
    const QString listId = createGuid();
    const QString xml = QStringLiteral(
        "<Medialibs><MediaGroup name=\"素材\" guid=\"%1\" visible=\"true\" type=\"1\">"
        "<group name=\"nested\" guid=\"%2\" visible=\"true\" unfold=\"false\" id=\"\">"
        "<playlist name=\"list\" resourceid=\"%3\" matchingSystemTime=\"true\">"
        "<file resourceid=\"%4\" path=\"%5\" playTimeType=\"0\" times=\"2\"/>"
        "<file resourceid=\"%4\" path=\"%5\" playTimeType=\"0\" times=\"1\"/>"
        "</playlist></group></MediaGroup></Medialibs>")
                            .arg(mediaLibraryId, createGuid(), listId, entryId, picture);
    manager->loadMediaLibs(packOfXml(xml), false);
    auto *list = dynamic_cast<OvPlayListMediaItem *>(manager->itemById(listId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), library(2));
    EXPECT_TRUE(list->matchingSystemTime());
    EXPECT_EQ(list->entries().size(), 2);
    OvMediaItemBase *slide = manager->itemById(entryId);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->parent(), library(1)) << "made in the media library's top group";
    EXPECT_EQ(slide->path(), picture);
    EXPECT_EQ(slide->mediaType(), int(MT_Picture));
}

// A library the operator adds stands after the play lists: the entries of a
// play list are filled once the whole document is read, not where the play
// list stands in it, so none is dropped on reopen.
TEST_F(LibraryStoreTest, PlayListEntriesNamingItemsWrittenAfterThemSurviveReopen)
{
    manager->makeDefaultGroups(false);
    OvMediaGroup *own = manager->createGroup(createGuid(), "own", 32, nullptr, -1, false, true);
    OvMediaItemBase *clock = addClock(own, "own clock");
    ASSERT_NE(clock, nullptr);
    std::shared_ptr<OvMediaItemBase> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "uses own", {{clock->safeId()}, {clock->safeId()}}));
    ASSERT_TRUE(manager->addItem(library(2), list));
    const QString listId = list->safeId();
    list.reset();
    const SavedLibraries first = save();
    ASSERT_LT(first.media.indexOf("uses own"), first.media.indexOf("own clock"));

    reopen(first);
    auto *reopened = dynamic_cast<OvPlayListMediaItem *>(manager->itemById(listId));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries().size(), 2);
    EXPECT_EQ(save(), first);
}

// A KV picture of the saved project is read back into its hidden group and
// leaves again once its last user lets it go, as a freshly taken one does.
TEST_F(LibraryStoreTest, ALoadedKvPictureLeavesWhenItsLastUserGoes)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(false);
    const QString picture = writePicture(QDir(folder.path()), "kv.png");
    const QString kvId = createGuid();
    const QString otherId = createGuid();
    const QString xml = QStringLiteral(
        "<Medialibs><MediaGroup name=\"m\" guid=\"%1\" visible=\"true\" type=\"1\">"
        "<group name=\"kv\" guid=\"%2\" visible=\"false\" unfold=\"false\">"
        "<file type=\"%3\" resourceid=\"%4\" name=\"kv.jpg\" path=\"%5\"/></group>"
        "<file type=\"%3\" resourceid=\"%6\" name=\"other\" path=\"%5\"/>"
        "</MediaGroup></Medialibs>")
                            .arg(mediaLibraryId, OvKvPictures::groupId)
                            .arg(int(MT_Picture))
                            .arg(kvId, picture, otherId);
    manager->loadMediaLibs(packOfXml(xml), false);
    for (const QString &id : {kvId, otherId}) {
        OvMediaItemBase *item = manager->itemById(id);
        ASSERT_NE(item, nullptr);
        MediaTestUser user;
        item->addUser(&user);
        item->removeUser(&user);
    }
    EXPECT_TRUE(waitFor([&] { return !manager->itemById(kvId); }));
    EXPECT_NE(manager->itemById(otherId), nullptr) << "only the KV picture group's items go when idle";
    EXPECT_TRUE(QFileInfo::exists(picture)) << "a file outside the KV picture folder stays";
}

TEST_F(LibraryStoreTest, ASplitIntoTwoByTwoIsSavedInItsSourceAndRestored)
{
    ASSERT_TRUE(folder.isValid());
    manager->makeDefaultGroups(false);
    const QString picture = writePicture(QDir(folder.path()), "wall.png");
    OvMediaItemBase *source = manager->createItemFromPack(library(1), fileElement(MT_Picture, createGuid(), "wall", picture));
    ASSERT_NE(source, nullptr);
    const QList<OvMediaItemBase *> parts = manager->splitIntoGrid(source, 2, 2, library(1));
    ASSERT_EQ(parts.size(), 4);
    const QStringList ids = OvMediaKinds::splitPartIds();
    const QStringList names{"输入1a", "输入1b", "输入2a", "输入2b"};
    const QList<QPointF> corners{{0, 0}, {0, 540}, {960, 0}, {960, 540}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i]->safeId(), ids[i]);
        EXPECT_EQ(parts[i]->name(), names[i]);
        EXPECT_EQ(parts[i]->splitParent(), source);
        const PointRect area = parts[i]->region();
        EXPECT_EQ(QPointF(area.pt[0].x, area.pt[0].y), corners[i]);
        EXPECT_EQ(area.pt[3].x - area.pt[0].x, 960);
        EXPECT_EQ(area.pt[3].y - area.pt[0].y, 540);
    }
    // The ids are taken: a second split, of this source or another, and a
    // grid past the id table are refused.
    OvMediaItemBase *other = addClock(library(1), "other");
    EXPECT_TRUE(manager->splitIntoGrid(source, 2, 2, library(1)).isEmpty());
    EXPECT_TRUE(manager->splitIntoGrid(other, 1, 2, library(1)).isEmpty());
    EXPECT_TRUE(manager->splitIntoGrid(other, 5, 5, library(1)).isEmpty());
    EXPECT_EQ(manager->itemCount(), 6);
    // A name with the separators of the "split" value survives.
    parts[3]->setName("left, top; 100%2C", false);

    const SavedLibraries first = save();
    const OvDataPack media = packOfXml(first.media).firstChild();
    ASSERT_EQ(media.childCount(), 2) << "the parts are no elements of their own";
    const QString value = media.firstChild().child("split").value("value").toString();
    EXPECT_EQ(value.count(';'), 4) << qPrintable(value);
    EXPECT_TRUE(value.startsWith(QStringLiteral("0,0,960,540,%1,输入1a;").arg(ids[0]))) << qPrintable(value);

    const QString sourceId = source->safeId();
    reopen(first);
    OvMediaItemBase *source2 = manager->itemById(sourceId);
    ASSERT_NE(source2, nullptr);
    EXPECT_FALSE(source2->isVisible());
    for (int i = 0; i < 4; ++i) {
        OvMediaItemBase *part = manager->itemById(ids[i]);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->splitParent(), source2);
        EXPECT_EQ(part->name(), i == 3 ? QStringLiteral("left, top; 100%2C") : names[i]);
        EXPECT_EQ(part->region().pt[0].x, corners[i].x());
        EXPECT_EQ(part->region().pt[0].y, corners[i].y());
    }
    EXPECT_EQ(save(), first);
}

TEST_F(LibraryStoreTest, AProgramFolderBearingAnotherGroupsIdComesBackUnderAnIdOfItsOwn)
{
    manager->makeDefaultGroups(false);
    // A sub-program library whose folder claims the media library's id.
    OvDataPack prePlan;
    prePlan.setName(QStringLiteral("PrePlan"));
    prePlan.setValue(QStringLiteral("name"), QStringLiteral("intro"));
    prePlan.setValue(QStringLiteral("guid"), createGuid());
    prePlan.setValue(QStringLiteral("dataType"), 2);
    prePlan.appendChild(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("intro"), {createGuid()}));
    OvDataPack folderElement;
    folderElement.setName(QStringLiteral("SubProgramGroup"));
    folderElement.setValue(QStringLiteral("name"), QStringLiteral("openers"));
    folderElement.setValue(QStringLiteral("guid"), mediaLibraryId);
    folderElement.appendChild(prePlan);
    OvDataPack pack;
    pack.setName(QStringLiteral("SubProgramLib"));
    pack.appendChild(folderElement);
    manager->loadSubProgramLib(pack);

    EXPECT_TRUE(namesIn(library(1)).isEmpty()) << "the media library takes no pre-plan";
    EXPECT_EQ(library(1)->acceptedTypes(), int(0xFFFCFBFF));
    EXPECT_EQ(library(1)->parent(), manager->root());
    ASSERT_EQ(library(4)->childCount(), 1);
    OvMediaGroup *folder = library(4)->childGroupAt(0);
    ASSERT_NE(folder, nullptr);
    EXPECT_NE(folder->safeId(), mediaLibraryId);
    EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("intro")});
}

// A pre-plan library whose group carries the id of a media group does not
// put its pre-plans into the media library, where saving the project would
// keep them and opening it again would drop them.
TEST_F(LibraryStoreTest, APrePlanGroupNamingAMediaGroupJoinsNoOtherLibrary)
{
    manager->makeDefaultGroups(false);
    OvMediaGroup *shows = manager->createGroup(createGuid(), "shows", 1, library(1), -1, true, true);
    OvMediaGroup *cues = manager->createGroup(createGuid(), "cues", 8, library(8), -1, false, true);
    addPrePlan(cues, "opening");
    const QString prePlans = xmlOf(manager->prePlanLibPack()).replace(cues->safeId(), shows->safeId());
    const QString mediaBefore = xmlOf(manager->mediaLibsPack());

    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "loaded");
        manager->loadPrePlanLib(packOfXml(prePlans), merge);
        EXPECT_EQ(shows->childCount(), 0) << "no pre-plan in the media group";
        EXPECT_EQ(xmlOf(manager->mediaLibsPack()), mediaBefore);
    }
    const SavedLibraries saved = save();
    reopen(saved);
    EXPECT_EQ(xmlOf(manager->prePlanLibPack()), saved.prePlans) << "what was saved opens again as it was";
}

// A master's element that names one of our items as another kind (a clock's
// GUID on a browser element) is not read into it: the item keeps its kind
// and reads back after saving, while an element of its own kind still
// updates it.
TEST_F(LibraryStoreTest, AMergedElementOfAnotherKindLeavesTheItemAsItWas)
{
    manager->makeDefaultGroups(false);
    OvMediaItemBase *clock = addClock(library(1), "clock");
    ASSERT_NE(clock, nullptr);
    const QString id = clock->safeId();
    const QString master = QStringLiteral("<Medialibs><MediaGroup name=\"m\" guid=\"%1\" visible=\"true\" type=\"1\">"
                                          "<file type=\"%2\" resourceid=\"%3\" name=\"%4\" path=\"\"/>"
                                          "</MediaGroup></Medialibs>");

    manager->loadMediaLibs(packOfXml(master.arg(mediaLibraryId).arg(MT_Browser).arg(id, "web page")), true);
    ASSERT_NE(manager->itemById(id), nullptr);
    EXPECT_EQ(manager->itemById(id)->mediaType(), MT_NumClock);
    EXPECT_EQ(manager->itemById(id)->name(), "clock");
    reopen(save());
    ASSERT_NE(manager->itemById(id), nullptr) << "the clock reads back";
    EXPECT_EQ(manager->itemById(id)->mediaType(), MT_NumClock);

    manager->loadMediaLibs(packOfXml(master.arg(mediaLibraryId).arg(MT_NumClock).arg(id, "lobby clock")), true);
    ASSERT_NE(manager->itemById(id), nullptr);
    EXPECT_EQ(manager->itemById(id)->name(), "lobby clock");
}

// A play list goes back into the group it was written in when that group
// holds play lists (a second play list library, a folder of one), and into
// the first play list library when it does not, alike whether the libraries
// are read afresh or merged from a master: what one writes, the other reads
// back in the same place.
TEST_F(LibraryStoreTest, APlayListReadsBackIntoThePlayListGroupItWasWrittenIn)
{
    manager->makeDefaultGroups(false);
    OvMediaGroup *secondLibrary = manager->createGroup(createGuid(), "more lists", 2, nullptr, -1, false, true);
    OvMediaGroup *listFolder = manager->createGroup(createGuid(), "folder", 2, library(2), -1, true, true);
    OvMediaItemBase *clock = addClock(library(1), "clock");
    ASSERT_NE(clock, nullptr);
    QMap<QString, QString> groupOfList;
    for (OvMediaGroup *group : {secondLibrary, listFolder, library(2)}) {
        std::shared_ptr<OvMediaItemBase> list(
            OvPlayListMediaItem::create(nullptr, createGuid(), "list in " + group->name(), {{clock->safeId()}}));
        ASSERT_TRUE(manager->addItem(group, list));
        groupOfList.insert(list->safeId(), group->safeId());
    }
    const SavedLibraries first = save();
    // The same list written under the media library, as a hand-made file may.
    const QString strayListId = createGuid();
    const QString stray = QStringLiteral("<Medialibs><MediaGroup name=\"m\" guid=\"%1\" visible=\"true\" type=\"1\">"
                                         "<playlist name=\"stray\" resourceid=\"%2\" matchingSystemTime=\"false\"/>"
                                         "</MediaGroup></Medialibs>")
                              .arg(mediaLibraryId, strayListId);

    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "loaded");
        reopen(first);
        if (merge)
            manager->loadMediaLibs(packOfXml(first.media), true);
        for (auto written = groupOfList.cbegin(); written != groupOfList.cend(); ++written) {
            OvMediaItemBase *list = manager->itemById(written.key());
            ASSERT_NE(list, nullptr);
            ASSERT_NE(list->parent(), nullptr);
            EXPECT_EQ(list->parent()->safeId(), written.value()) << qPrintable(list->name());
        }
        EXPECT_EQ(save(), first);

        manager->loadMediaLibs(packOfXml(stray), false);
        manager->loadMediaLibs(packOfXml(stray), merge);
        OvMediaItemBase *strayList = manager->itemById(strayListId);
        ASSERT_NE(strayList, nullptr);
        EXPECT_EQ(strayList->parent(), library(2)) << "the first play list library, as a fresh read puts it";
    }
}
