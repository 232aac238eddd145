// The program manager in front of the host's program registry: programs and
// file items built through the registry from packs, the walks in registry
// order, the station packs, the selection messages, and what is left without
// a registry.
#include "BusRecorder.h"
#include "ProgramTestMedia.h"

#include "OvHostProgramRegistry.h"

#include "programs/OvControlItem.h"
#include "programs/OvPackStringList.h"
#include "programs/OvProgramClasses.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvProgramVirtualFileItem.h"
#include "programs/W6ProgramItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "safeobject/OvGuid.h"
#include "shell/OvUserOperations.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// Installs a host registry for the test and takes it out again.
struct WithRegistry
{
    WithRegistry()
    {
        registry = std::make_shared<OvHostProgramRegistry>(OvProgramManager::instance()->classMaker());
        OvProgramManager::instance()->setRegistry(registry);
    }
    ~WithRegistry() { OvProgramManager::instance()->setRegistry(nullptr); }
    std::shared_ptr<OvHostProgramRegistry> registry;
};

OvDataPack programPack(const QString &name)
{
    return OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
}

OvDataPack filePackOf(StandInMedia &media, const QString &guid)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    OvProgramSingleFile::newRecord(guid, &media).toPack(pack);
    return pack;
}

// Programs built through the registry, each with files in its first layer.
QList<OvProgramItem *> buildPrograms(StandInMedia &media, const QList<int> &fileCounts)
{
    QList<OvProgramItem *> built;
    OvProgramManager *manager = OvProgramManager::instance();
    for (int p = 0; p < fileCounts.size(); ++p) {
        OvProgramItem *program = manager->createProgram(programPack(QStringLiteral("p%1").arg(p)));
        auto layer = program->addLayer(createGuid(), QStringLiteral("L"), 0);
        for (int f = 0; f < fileCounts.at(p); ++f)
            layer->addFileFromPack(filePackOf(media, QStringLiteral("{p%1-f%2}").arg(p).arg(f)), nullptr, true);
        built.append(program);
    }
    return built;
}

} // namespace

TEST(ProgramManager, WithoutARegistryNothingIsMadeAndWalksAreEmpty)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(nullptr);
    QLoggingCategory::setFilterRules(QStringLiteral("Timing.debug=true"));
    QStringList lines;
    static QStringList *sink = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        sink->append(text);
    });
    StandInMedia media(MT_Video);
    EXPECT_EQ(manager->addMedia2Program(createGuid(), &media, nullptr, nullptr, PointRect{}, 1, true, true), nullptr);
    EXPECT_EQ(manager->createProgram(programPack(QStringLiteral("x"))), nullptr);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("TimerDebug[1:OvProgramManager::addMedia2Program]:")))
        << qPrintable(lines.first());
    EXPECT_EQ(manager->fileAt(0), nullptr);
    EXPECT_EQ(manager->totalFileCount(), 0);
    EXPECT_EQ(manager->fileProgressPacks().childCount(), 0);
    EXPECT_EQ(manager->playAlignmentPacks().childCount(), 0);
    EXPECT_FALSE(manager->removeProgramById(createGuid()));
}

TEST(ProgramManager, TheRegistryBuildsProgramsAndFilesFromPacksAndWalksThemInOrder)
{
    WithRegistry installed;
    StandInMedia media(MT_Video, createGuid());
    OvProgramManager *manager = OvProgramManager::instance();
    const QList<OvProgramItem *> built = buildPrograms(media, {0, 2, 1});
    ASSERT_EQ(manager->programs(), built);
    EXPECT_EQ(manager->totalFileCount(), 3);
    // An empty first program is stepped over; past the end there is none.
    EXPECT_EQ(manager->fileAt(0)->guid(), QStringLiteral("{p1-f0}"));
    EXPECT_EQ(manager->fileAt(2)->guid(), QStringLiteral("{p2-f0}"));
    EXPECT_EQ(manager->fileAt(3), nullptr);
    // The kinds' makers made single files with cores of the media.
    EXPECT_NE(dynamic_cast<OvProgramSingleFile *>(manager->fileAt(1)), nullptr);
    EXPECT_NE(manager->fileAt(1)->coreObj(), nullptr);

    const OvDataPack progress = manager->fileProgressPacks();
    EXPECT_EQ(progress.name(), QStringLiteral("AllFileProgressPacks"));
    ASSERT_EQ(progress.childCount(), 3);
    const OvDataPack alignment = manager->playAlignmentPacks();
    EXPECT_EQ(alignment.name(), QStringLiteral("PlayAlignmentPacks"));
    ASSERT_EQ(alignment.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const OvDataPack file = progress.childAt(i);
        EXPECT_EQ(file.name(), QStringLiteral("FileProgress"));
        EXPECT_EQ(file.valueText("guid"), manager->fileAt(i)->guid());
        EXPECT_EQ(file.value("progress").toLongLong(), 0);
        EXPECT_EQ(file.value("playStatus").toInt(), manager->fileAt(i)->playState());
        const OvDataPack aligned = alignment.childAt(i);
        EXPECT_EQ(aligned.name(), QStringLiteral("FilePlayAlignment"));
        EXPECT_EQ(aligned.valueText("guid"), manager->fileAt(i)->guid());
        for (const char *key : {"llSyncClock", "llSyncPos", "iSyncPlayStatus"})
            EXPECT_EQ(aligned.value(key).toLongLong(), 0) << key << ": the stand-in core cannot tell";
    }

    // Swapping, look-up by number, removal by GUID.
    manager->swapPrograms(built.at(0), built.at(2));
    EXPECT_EQ(manager->programAt(0), built.at(2));
    EXPECT_EQ(manager->fileAt(0)->guid(), QStringLiteral("{p2-f0}"));
    EXPECT_TRUE(manager->removeProgramById(built.at(1)->guid()));
    EXPECT_EQ(manager->programs().size(), 2);
    EXPECT_FALSE(manager->removeProgram(built.at(1))) << "already gone";
    manager->closeAllPrograms();
    EXPECT_TRUE(manager->programs().isEmpty());
}

TEST(ProgramManager, ProgramsBuiltElsewhereJoinTheRegistryAndW6ProgramsAreBuiltOnRequest)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(nullptr);
    OvProgramItem early(createGuid(), QStringLiteral("early"));
    EXPECT_TRUE(manager->programs().contains(&early)) << "known before any registry";
    {
        WithRegistry installed;
        EXPECT_TRUE(installed.registry->programs().contains(&early)) << "handed to the registry";
        OvProgramItem *w6 = manager->createProgram(programPack(QStringLiteral("w6")), true);
        ASSERT_NE(dynamic_cast<W6ProgramItem *>(w6), nullptr);
        {
            OvProgramItem late(createGuid(), QStringLiteral("late"));
            EXPECT_EQ(manager->programs().size(), 3);
        }
        EXPECT_EQ(manager->programs().size(), 2) << "a program that ends leaves";
        EXPECT_TRUE(manager->removeProgram(&early));
        EXPECT_FALSE(manager->programs().contains(&early)) << "left, and not deleted: it is not the registry's";
        EXPECT_EQ(manager->programOfCore(nullptr), nullptr);
    }
}

TEST(ProgramManager, SelectionHoldsAFileOrAControlAndAnnouncesEachChangeOnce)
{
    WithRegistry installed;
    StandInMedia media(MT_Video, createGuid());
    OvProgramManager *manager = OvProgramManager::instance();
    buildPrograms(media, {1});
    OvProgramFileItem *file = manager->fileAt(0);
    OvDataPack labelPack;
    labelPack.setValue(QStringLiteral("guid"), createGuid());
    OvControlItem control(labelPack);
    BusRecorder bus({OvProgramManager::MsgCurrentFile, OvProgramManager::MsgCurrentControl});

    manager->setCurrentFile(nullptr);
    EXPECT_TRUE(bus.messages.empty()) << "nothing was selected";
    manager->setCurrentFile(file);
    manager->setCurrentFile(file);
    manager->setCurrentControl(&control);
    manager->setCurrentControl(&control);
    manager->setCurrentFile(file);
    ASSERT_EQ(bus.ids(), QList<int>({1290, 1290, 1502, 1502, 1290}));
    EXPECT_EQ(bus.valueAt<OvProgramFileItem *>(0), file);
    EXPECT_EQ(bus.valueAt<OvProgramFileItem *>(1), nullptr);
    EXPECT_EQ(bus.valueAt<OvControlItem *>(2), &control);
    EXPECT_EQ(bus.valueAt<OvControlItem *>(3), nullptr);
    EXPECT_EQ(bus.valueAt<OvProgramFileItem *>(4), file);

    // A selected label that goes clears the selection too.
    {
        OvDataPack otherPack;
        otherPack.setValue(QStringLiteral("guid"), createGuid());
        auto passing = std::make_unique<OvControlItem>(otherPack);
        manager->setCurrentControl(passing.get());
        bus.messages.clear();
        passing.reset();
        EXPECT_EQ(manager->currentControl(), nullptr);
        ASSERT_EQ(bus.ids(), QList<int>({1502}));
        EXPECT_EQ(bus.valueAt<OvControlItem *>(0), nullptr);
        manager->setCurrentFile(file);
    }

    // The selected file going clears the selection: no dangling pointer.
    bus.messages.clear();
    ASSERT_TRUE(file->layer()->removeFile(file));
    EXPECT_EQ(manager->currentFile(), nullptr);
    ASSERT_EQ(bus.ids(), QList<int>({1290}));
    EXPECT_EQ(bus.valueAt<OvProgramFileItem *>(0), nullptr);
    manager->closeAllPrograms();
}

TEST(ProgramManager, BusMessagesRemoveFilesByGuidAndDebugItemsThroughTheFacade)
{
    struct Facade : OvUserOperations
    {
        Facade() { OvUserOperations::install(this); }
        ~Facade() override { OvUserOperations::install(nullptr); }
        void removeProgramFile(const QString &guid) override { removed.append(guid); }
        QStringList removed;
    } facade;
    WithRegistry installed;
    StandInMedia media(MT_Video, createGuid());
    StandInMedia debug(MT_Debug, createGuid());
    OvProgramManager *manager = OvProgramManager::instance();
    OvProgramItem *program = buildPrograms(media, {2}).first();
    program->getLayer(0)->addFileFromPack(filePackOf(debug, QStringLiteral("{debug}")), nullptr, true);
    ASSERT_EQ(manager->totalFileCount(), 3);

    OvMsgEngine::instance()->sendMessage(OvProgramManager::MsgRemoveFile, QStringLiteral("{p0-f1}"), false);
    EXPECT_EQ(manager->totalFileCount(), 2);
    OvMsgEngine::instance()->sendMessage(OvProgramManager::MsgRemoveFile, QStringLiteral("{p0-f1}"), false);
    EXPECT_EQ(manager->totalFileCount(), 2) << "a GUID already gone removes nothing";
    for (bool on : {true, false})
        OvMsgEngine::instance()->sendMessage(OvProgramManager::MsgDebugToolSwitched, on, false);
    EXPECT_EQ(facade.removed, QStringList({"{debug}", "{debug}"}));
    manager->closeAllPrograms();
}

TEST(ProgramManager, NewFileItemsFromTheMakersTable)
{
    StandInMedia media(MT_Virtual, createGuid());
    OvProgramFileItemBase *made =
        OvMediaTypeRegistry::instance()->createProgramFile(MT_Virtual, QStringLiteral("{virtual}"), &media);
    auto *item = dynamic_cast<OvProgramVirtualFileItem *>(made);
    ASSERT_NE(item, nullptr);
    std::unique_ptr<OvProgramVirtualFileItem> owned(item);
    EXPECT_EQ(item->guid(), QStringLiteral("{virtual}"));
    auto *core = ProgramTest::standIn(item->core());
    ASSERT_NE(core, nullptr);
    core->loaded = false;
    EXPECT_TRUE(item->isLoaded()) << "a virtual item never waits for its core";
    OvProgramItem program(createGuid(), QStringLiteral("virtual"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    std::shared_ptr<OvProgramFileItem> shared(owned.release());
    layer->addFile(shared);
    EXPECT_EQ(program.getOneFile([](OvProgramFileItem *file) { return !file->isLoaded(); }), nullptr)
        << "no file of the program is waited for";
}

TEST(PackStringList, ListsGoIntoANewChildNamedByTheParentsKey)
{
    OvDataPack parent;
    parent.appendChild(OvDataPack());
    parent.appendChild(OvDataPack());
    OvPackStringList::packList(parent, {"{a}", "{b}", "{c}"});
    EXPECT_EQ(parent.value("_key0").toInt(), 2);
    ASSERT_EQ(parent.childCount(), 3);
    const OvDataPack list = parent.childAt(2);
    ASSERT_EQ(list.childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.childAt(i).valueText("_key0"), QStringList({"{a}", "{b}", "{c}"}).at(i));
    OvPackStringList::packList(parent, {});
    EXPECT_EQ(parent.value("_key0").toInt(), 3) << "a second list points the key at itself";
    EXPECT_EQ(parent.childAt(3).childCount(), 0) << "an empty list still adds its child";
    EXPECT_TRUE(OvPackStringList::unpackList(parent).isEmpty());
    OvDataPack fresh;
    OvPackStringList::packList(fresh, {"{x}"});
    EXPECT_EQ(fresh.value("_key0").toInt(), 0);
    EXPECT_EQ(OvPackStringList::unpackList(fresh), QStringList({"{x}"}));
}
