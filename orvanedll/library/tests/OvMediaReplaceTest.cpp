// Replacing the file behind a media item: the item of the new file is reused
// or made in the old item's place, every play list, pre-plan and program
// switches to it, and the old item leaves once the command is done.
#include "LibraryTestItems.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvSOFramesMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "datapack/PackSeeker.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

struct ReplaceTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        InvokerHelper::initOnLoad();
    }

    QTemporaryDir folder;
    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        manager.makeDefaultGroups(false);
        media = manager.groupOfType(1);
    }

    QString picture(const QString &name)
    {
        QImage image(16, 9, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    OvMediaItemBase *addPicture(OvMediaGroup *group, const QString &name)
    {
        const QString id = createGuid();
        manager.addFiles(group, {picture(name)}, {id}, -1);
        return manager.itemById(id);
    }

    OvPrePlanMediaItem *prePlanShowing(OvMediaItemBase *item)
    {
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), "cue", {createGuid()});
        OvDataPack file;
        file.setName("file");
        file.setValue("guid", createGuid());
        file.setValue("resourceid", item->safeId());
        file.setValue("type", item->mediaType());
        PackSeeker(program).descendants(false).byName("layer").forEach([&file](OvDataPack layer) {
            layer.appendChild(file);
        });
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", "cue");
        element.setValue("guid", createGuid());
        element.appendChild(program);
        return dynamic_cast<OvPrePlanMediaItem *>(
            manager.addPrePlanItem(manager.groupOfType(8), element));
    }

    static QStringList fileMedia(const OvPrePlanMediaItem *prePlan)
    {
        QStringList ids;
        PackSeeker(prePlan->programPack()).descendants(false).byName("file").forEach([&ids](const OvDataPack &file) {
            ids.append(file.value("resourceid").toString());
        });
        return ids;
    }
};

} // namespace

TEST_F(ReplaceTest, ANewFileTakesTheOldPlaceAndEveryUserSwitches)
{
    addPicture(media, "first.png");
    OvMediaItemBase *old = addPicture(media, "old.png");
    addPicture(media, "last.png");
    ASSERT_NE(old, nullptr);
    const QString oldId = old->safeId();
    std::shared_ptr<OvMediaItemBase> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "twice", {{oldId}, {oldId}}));
    ASSERT_TRUE(manager.addItem(manager.groupOfType(2), list));
    OvPrePlanMediaItem *cue = prePlanShowing(old);
    ASSERT_NE(cue, nullptr);
    OvConfiger::instance()->setConfigValue("SwitchEffLen", 750);
    QList<bool> effects;
    manager.setProgramReplacer([&](OvMediaItemBase *from, OvMediaItemBase *, const QMap<QString, QString> &ids,
                                   bool switchEffect) {
        EXPECT_EQ(from->safeId(), oldId);
        EXPECT_EQ(ids.value("{file}"), QString("{new-file}"));
        effects.append(switchEffect);
    });
    OvBusRecorder bus{OvLibraryMessage::ShowItems};

    const QString newId = createGuid();
    manager.replaceMedia(old, picture("new.png"), newId, {{"{file}", "{new-file}"}});
    OvMediaItemBase *replacement = manager.itemById(newId);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->initState(), IS_Ready) << "its file is open before its users switch to it";
    EXPECT_EQ(replacement->indexInParent(), 1) << "in the old item's place";
    for (const auto &entry : static_cast<OvPlayListMediaItem *>(list.get())->entries())
        EXPECT_EQ(entry.resourceid, newId);
    EXPECT_EQ(static_cast<OvPlayListMediaItem *>(list.get())->entries().size(), 2);
    EXPECT_EQ(fileMedia(cue), QStringList{newId});
    EXPECT_EQ(effects, QList<bool>{false});
    EXPECT_EQ(OvConfiger::instance()->getConfigInt("SwitchEffLen"), 750) << "never rewritten";

    ASSERT_TRUE(waitFor([&] { return manager.itemById(oldId) == nullptr; })) << "the old item leaves afterwards";
    EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(replacement));
    EXPECT_EQ(media->childCount(), 3);
}

TEST_F(ReplaceTest, AnItemOfTheNewFileInTheGroupIsReused)
{
    OvMediaGroup *nested = manager.createGroup(createGuid(), "nested", 1, media, -1, false, true);
    OvMediaItemBase *old = addPicture(media, "old.png");
    OvMediaItemBase *present = addPicture(nested, "present.png");
    const QString oldId = old->safeId();
    const int items = manager.itemCount();
    manager.replaceMedia(old, QString(present->path()).replace(QLatin1Char('/'), QLatin1Char('\\')), createGuid(), {});
    EXPECT_EQ(manager.itemCount(), items) << "no second item of the file";
    ASSERT_TRUE(waitFor([&] { return manager.itemById(oldId) == nullptr; }));
    EXPECT_EQ(manager.itemById(present->safeId()), present);
}

TEST_F(ReplaceTest, ItsOwnFileOrAFileNoKindPlaysChangesNothing)
{
    OvMediaItemBase *old = addPicture(media, "old.png");
    std::shared_ptr<OvMediaItemBase> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "list", {{old->safeId()}}));
    ASSERT_TRUE(manager.addItem(manager.groupOfType(2), list));
    const QString junk = folder.filePath("notes.xyz");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString newId = createGuid();
    manager.replaceMedia(old, junk, newId, {});
    manager.replaceMedia(old, old->path(), createGuid(), {});
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.itemById(newId), nullptr);
    EXPECT_EQ(manager.itemById(old->safeId()), old);
    EXPECT_EQ(static_cast<OvPlayListMediaItem *>(list.get())->entries().value(0).resourceid, old->safeId());
}

TEST_F(ReplaceTest, APictureSequenceIsReplacedByTheNewFoldersSequenceAtTheOldRate)
{
    QDir(folder.path()).mkdir("old");
    QDir(folder.path()).mkdir("new");
    picture("old/0001.png");
    picture("new/0001.png");
    OvMediaItemBase *old = manager.addPictureSequence(media, "old frames", folder.filePath("old"), 12);
    ASSERT_NE(old, nullptr);
    const QString oldId = old->safeId();
    std::shared_ptr<OvMediaItemBase> list(OvPlayListMediaItem::create(nullptr, createGuid(), "list", {{oldId}}));
    ASSERT_TRUE(manager.addItem(manager.groupOfType(2), list));

    const QString newId = createGuid();
    manager.replaceMedia(old, folder.filePath("new"), newId, {});
    auto *replacement = qobject_cast<OvSOFramesMediaItem *>(manager.itemById(newId));
    ASSERT_NE(replacement, nullptr) << "a picture sequence again, not a file item";
    EXPECT_EQ(replacement->fps(), 12);
    EXPECT_EQ(replacement->path(), folder.filePath("new"));
    EXPECT_EQ(replacement->parent(), media);
    EXPECT_EQ(static_cast<OvPlayListMediaItem *>(list.get())->entries().value(0).resourceid, newId);
    EXPECT_TRUE(waitFor([&] { return manager.itemById(oldId) == nullptr; }));
}

TEST_F(ReplaceTest, ProgramFilesOfTheOldItemSwitchInPlaceWithTheMappedIds)
{
    OvMediaItemBase *old = addPicture(media, "old.png");
    OvMediaItemBase *other = addPicture(media, "other.png");
    const QString oldId = old->safeId();
    OvProgramItem program(createGuid(), "on air");
    const OvProgramItem::LayerPtr layer = program.addLayer(createGuid(), "layer", 0);
    ASSERT_NE(layer, nullptr);
    const auto place = [&](OvMediaItemBase *item, const QString &fileId) {
        st_ProgramFileInfoStru record;
        record.guid = fileId;
        record.resourceid = item->safeId();
        record.name = item->name();
        record.offsettime = 1500;
        layer->addFile(std::make_shared<OvProgramFileItem>(record));
    };
    place(old, "{first}");
    place(other, "{second}");
    place(old, "{third}");

    const QString newId = createGuid();
    manager.replaceMedia(old, picture("new.png"), newId, {{"{first}", "{first-new}"}});

    QStringList ids;
    QStringList shown;
    for (const auto &file : layer->fileList()) {
        ids.append(file->guid());
        shown.append(file->record().resourceid);
        EXPECT_EQ(file->record().offsettime, 1500) << "the placement's settings stay";
    }
    EXPECT_EQ(shown, (QStringList{newId, other->safeId(), newId}));
    EXPECT_EQ(ids.value(0), QString("{first-new}")) << "the id the map gives";
    EXPECT_EQ(ids.value(1), QString("{second}"));
    EXPECT_FALSE(ids.value(2).isEmpty());
    EXPECT_NE(ids.value(2), QString("{third}")) << "a new file item, with a new id";
    EXPECT_EQ(layer->fileList().value(0)->record().name, manager.itemById(newId)->name());
    int packedFiles = 0;
    PackSeeker(program.bindData()).descendants(false).byName("file").forEach([&](const OvDataPack &file) {
        ++packedFiles;
        EXPECT_NE(file.value("resourceid").toString(), oldId);
    });
    EXPECT_EQ(packedFiles, 3) << "the program's pack holds the switched files only";
    ASSERT_TRUE(waitFor([&] { return manager.itemById(oldId) == nullptr; }));
}

TEST(ProgramManager, ProgramsAreKnownForTheirLifetimeOnly)
{
    OvProgramItem *gone = nullptr;
    {
        OvProgramItem program(createGuid(), "short");
        gone = &program;
        EXPECT_TRUE(OvProgramManager::instance()->programs().contains(gone));
    }
    EXPECT_FALSE(OvProgramManager::instance()->programs().contains(gone));
    OvProgramManager::MediaSwitch same;
    same.oldId = same.newId = createGuid();
    EXPECT_EQ(OvProgramManager::instance()->replaceMedia(same, {}, false), 0) << "an item never replaces itself";
}
