// The media add commands on a real media library: the AddFile pack in its
// wire form, reuse, order and skips, the other kinds under the issuing
// station's GUIDs, pointer preconditions, and received packs that do not
// read whole or come from a peer that did not prove the secret.
#include "LibraryCommandsTestSupport.h"

#include "commands/MediaAddCapDev.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddMediaWith2G.h"
#include "commands/MediaAddNDI.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaAddPlaylist.h"
#include "commands/MediaAddSOFrames.h"
#include "commands/MediaAddScreenShots.h"
#include "commands/MediaAddSpout.h"
#include "commands/MediaAddSubtitle.h"
#include "commands/MediaAddTimer.h"
#include "commands/MediaAddWebBrowser.h"

#include "library/OvLibraryMessages.h"
#include "media/E_MediaType.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvNdiMediaItem.h"
#include "media/OvSubtitleMediaItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include <QDir>

namespace MediaAddCommandsTest {

using namespace CmdImpl::Media;
using LibraryCommandsTest::LibraryTest;

// The lists of items each message 1612 carried.
class ShownRecorder : public QObject
{
public:
    ShownRecorder() { OvMsgEngine::instance()->subscribe(this, OvLibraryMessage::ShowItems); }
    ~ShownRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<QList<OvMediaItemBase *>> shown;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *items = any ? any->valueAs<QList<OvMediaItemBase *>>() : nullptr;
        shown.append(items ? *items : QList<OvMediaItemBase *>());
    }
};

QStringList pathsOf(const OvMediaGroup *group)
{
    QStringList paths;
    for (OvMediaNode *child : group->children())
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
            paths.append(QFileInfo(item->path()).fileName());
    return paths;
}

TEST_F(LibraryTest, AddFileOfOnePathHasTheWireFormOfItsKeys)
{
    const QString path = file("clip.mp4", 1234);
    const QString id = createGuid();
    const AddFile command(media->safeId(), path, id);
    const OvDataPack pack = command.args();
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys.append(key); });
    EXPECT_EQ(keys, (QStringList{"_key0", "_key1", "_key2", "_key3", "_key4"}));
    EXPECT_EQ(pack.value("_key0").toString(), media->safeId());
    EXPECT_EQ(pack.value("_key1").toStringList(), QStringList{path});
    EXPECT_EQ(pack.value("_key2").toInt(), 0);
    EXPECT_EQ(pack.value("_key3").toInt(), 1);
    EXPECT_EQ(pack.value("_key4").toInt(), -1);
    ASSERT_EQ(pack.childCount(), 2);
    ASSERT_EQ(pack.childAt(0).childCount(), 1);
    EXPECT_EQ(pack.childAt(0).childAt(0).value("_key0").toString(), id);
    const QVariant size = pack.childAt(1).childAt(0).value("_key0");
    EXPECT_EQ(size.userType(), QMetaType::LongLong);
    EXPECT_EQ(size.toLongLong(), 1234);
}

// The stream bytes peers and stored projects read, against the same pack put
// together by hand from its documented keys.
TEST_F(LibraryTest, AddFileOfSeveralPathsStreamsTheBytesOfItsDocumentedPack)
{
    const QStringList paths{file("a.mp4", 10), file("b.png", 2000), dir.filePath("missing.mp3")};
    const QStringList ids{createGuid(), createGuid(), createGuid()};
    const AddFile command(media->safeId(), paths, ids, 1);

    OvDataPack expected;
    expected.setValue("_key0", media->safeId());
    expected.setValue("_key1", paths);
    expected.setValue("_key2", 0);
    expected.setValue("_key3", 1);
    expected.setValue("_key4", 1);
    OvDataPack idList, sizeList;
    const QVector<qlonglong> sizes{10, 2000, 0};
    for (int i = 0; i < paths.size(); ++i) {
        OvDataPack id, size;
        id.setValue("_key0", ids.at(i));
        size.setValue("_key0", QVariant::fromValue(sizes.at(i)));
        idList.appendChild(id);
        sizeList.appendChild(size);
    }
    expected.appendChild(idList);
    expected.appendChild(sizeList);
    EXPECT_EQ(OvDataPack::toByteArray(command.args()), OvDataPack::toByteArray(expected));
}

TEST_F(LibraryTest, AddFileMakesTheItemsUnderTheGivenIdsHereAndOnAPeer)
{
    ShownRecorder recorder;
    const QStringList paths{file("a.mp4"), file("b.png"), file("c.mp3")};
    const QStringList ids{createGuid(), createGuid(), createGuid()};
    auto command = std::make_shared<AddFile>(media->safeId(), paths, ids, -1);
    ASSERT_TRUE(OvCMD::executeCommand(command).executed);
    ASSERT_EQ(command->result().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(command->result().at(i)->safeId(), ids.at(i));
    EXPECT_EQ(command->result().at(0)->mediaType(), MT_Video);
    EXPECT_EQ(command->result().at(1)->mediaType(), MT_Picture);
    EXPECT_EQ(command->result().at(2)->mediaType(), MT_Audio);
    EXPECT_EQ(pathsOf(media), (QStringList{"a.mp4", "b.png", "c.mp3"}));
    ASSERT_EQ(recorder.shown.size(), 1);
    EXPECT_EQ(recorder.shown.first(), command->result());
    EXPECT_EQ(settings()->stringValue("LastOpenDir"), dir.path()) << "the issuing station remembers the folder";

    // On a peer the same pack finds the files already there.
    settings()->removeConfigValue("LastOpenDir");
    ASSERT_TRUE(runAsPeer(command));
    EXPECT_EQ(pathsOf(media).size(), 3) << "nothing is made twice";
    EXPECT_TRUE(settings()->stringValue("LastOpenDir").isEmpty()) << "a received command writes no LastOpenDir";

    // A peer's paths are taken in their plain absolute form.
    OvTest::LogCapture log;
    const QString stepped = dir.path() + "/sub/../d.mp4";
    auto received = std::make_shared<AddFile>(media->safeId(), QStringList{stepped, "relative/e.mp4"},
                                              QStringList{createGuid(), createGuid()}, -1);
    ASSERT_TRUE(runAsPeer(received));
    EXPECT_EQ(pathsOf(media).size(), 4);
    EXPECT_TRUE(manager.hasItemWithPath(dir.filePath("d.mp4")));
    EXPECT_EQ(log.linesContaining("the relative path").size(), 1);
}

TEST_F(LibraryTest, TheFilesAReceivedAddFileMakesAreWatchedOnDisk)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QStringList paths{file("a.mp4"), file("b.mp3"), file("sub/c.png")};
    auto sent = std::make_shared<AddFile>(media->safeId(), paths, QStringList{createGuid(), createGuid(), createGuid()}, -1);
    ASSERT_TRUE(runAsPeer(sent));
    QList<OvMediaItemBase *> items;
    for (const QString &path : paths) {
        items.append(manager.itemByPath(path));
        ASSERT_NE(items.last(), nullptr) << path.toStdString();
    }
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return !manager.initialisationsPending(); }));

    // Each file's loss and return reach its own item only.
    for (int gone = 0; gone < paths.size(); ++gone) {
        SCOPED_TRACE(paths.at(gone).toStdString());
        ASSERT_TRUE(QFile::remove(paths.at(gone)));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return items.at(gone)->sourceState() == SS_Missing; }));
        for (int i = 0; i < items.size(); ++i) {
            if (i != gone) {
                EXPECT_NE(items.at(i)->sourceState(), SS_Missing) << paths.at(i).toStdString();
            }
        }
        file(paths.at(gone).mid(dir.path().size() + 1));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return items.at(gone)->sourceState() == SS_Present; }));
    }
}

TEST_F(LibraryTest, AddFileReusesAPathTheGroupAlreadyPlaysWrittenWithBackslashes)
{
    const QString path = file("clip.mp4");
    auto first = std::make_shared<AddFile>(sub->safeId(), path, createGuid());
    ASSERT_TRUE(OvCMD::executeCommand(first).executed);
    ASSERT_EQ(first->result().size(), 1);
    QString backslashed = path;
    backslashed.replace('/', '\\');
    // The stored item is found from the media group, through its sub-group.
    OvMediaItemBase *stored = first->result().first();
    stored->setPath(backslashed);
    ShownRecorder recorder;
    auto again = std::make_shared<AddFile>(media->safeId(), path, createGuid());
    ASSERT_TRUE(OvCMD::executeCommand(again).executed);
    ASSERT_EQ(again->result().size(), 1);
    EXPECT_EQ(again->result().first(), stored);
    EXPECT_TRUE(pathsOf(media).isEmpty()) << "no second item in the media group";
    EXPECT_EQ(recorder.shown.size(), 1) << "a found item is still shown";
}

TEST_F(LibraryTest, AddFileAtAnIndexPutsTheLastPathFirst)
{
    auto before = std::make_shared<AddFile>(other->safeId(), QStringList{file("x.mp4"), file("y.mp4")},
                                            QStringList{createGuid(), createGuid()}, -1);
    ASSERT_TRUE(OvCMD::executeCommand(before).executed);
    auto command = std::make_shared<AddFile>(other->safeId(), QStringList{file("1.mp4"), file("2.mp4"), file("3.mp4")},
                                             QStringList{createGuid(), createGuid(), createGuid()}, 2);
    ASSERT_TRUE(OvCMD::executeCommand(command).executed);
    EXPECT_EQ(pathsOf(other), (QStringList{"x.mp4", "y.mp4", "3.mp4", "2.mp4", "1.mp4"}));
}

TEST_F(LibraryTest, AddFileSkipsWhatItDoesNotAddAndSaysNothingForNothing)
{
    QDir(dir.path()).mkdir("frames");
    ShownRecorder recorder;
    const QStringList skipped{file("doc.pdf"), file("notes.txt"), dir.filePath("frames"), file("noext")};
    auto nothing = std::make_shared<AddFile>(media->safeId(), skipped,
                                             QStringList{createGuid(), createGuid(), createGuid(), createGuid()}, -1);
    ASSERT_TRUE(OvCMD::executeCommand(nothing).executed);
    EXPECT_TRUE(nothing->result().isEmpty());
    EXPECT_TRUE(recorder.shown.isEmpty()) << "no 1612 for an empty result";
    EXPECT_TRUE(settings()->stringValue("LastOpenDir").isEmpty());

    auto mixed = std::make_shared<AddFile>(media->safeId(), QStringList{file("doc2.pdf"), file("ok.mkv")},
                                           QStringList{createGuid(), createGuid()}, -1);
    ASSERT_TRUE(OvCMD::executeCommand(mixed).executed);
    EXPECT_EQ(pathsOf(media), QStringList{"ok.mkv"});

    auto noGroup = std::make_shared<AddFile>(createGuid(), file("lost.mp4"), createGuid());
    ASSERT_TRUE(OvCMD::executeCommand(noGroup).executed);
    EXPECT_TRUE(noGroup->result().isEmpty()) << "a group that does not exist takes nothing";
}

TEST_F(LibraryTest, AReceivedAddFileWithListsOfOtherLengthsIsRefusedAndLogged)
{
    const QString path = file("a.mp4");
    for (const auto &[ids, sizes] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 2}, {1, 2}}) {
        OvDataPack pack;
        QVariantList idList, sizeList;
        for (int i = 0; i < ids; ++i)
            idList.append(createGuid());
        for (int i = 0; i < sizes; ++i)
            sizeList.append(qlonglong(16));
        OvContentArgWriter(pack).text(media->safeId()).textList({path}).scalarList(idList).scalarList(sizeList).integer(-1);
        OvTest::LogCapture log;
        auto command = std::static_pointer_cast<AddFile>(OvCMD::createCommand(AddFile::typeId, pack));
        EXPECT_FALSE(command->canExecute()) << ids << " ids, " << sizes << " sizes";
        EXPECT_TRUE(!log.linesContaining("does not read whole").isEmpty()) << log.lines().join("\n").toStdString();
    }
    EXPECT_FALSE(std::make_shared<AddFile>(media->safeId(), QStringList{path, path}, QStringList{createGuid()}, -1)
                     ->canExecute())
        << "nor is one made here with an id missing";
    EXPECT_TRUE(pathsOf(media).isEmpty());
}

TEST_F(LibraryTest, PointerArgumentsAreFoundAgainEachTimeTheCommandIsToRun)
{
    OvMediaGroup *doomed = manager.createGroup(createGuid(), "doomed", 1, media, -1, false, true);
    auto toDoomed = std::make_shared<AddTable>(createGuid(), doomed);
    auto toNone = std::make_shared<AddTable>(createGuid(), nullptr);
    EXPECT_EQ(toNone->args().value("_key1").toString(), "{nullptr_guid}");
    const OvDataPack peerPack = toDoomed->args().clone();
    EXPECT_TRUE(toDoomed->canExecute());
    ASSERT_TRUE(manager.removeNodeTree(doomed));
    EXPECT_FALSE(toDoomed->canExecute()) << "the group went after the command was made";
    EXPECT_FALSE(OvCMD::createCommand(AddTable::typeId, peerPack)->canExecute()) << "nor on a peer";

    ASSERT_TRUE(OvCMD::executeCommand(toNone).executed) << "a null group passes";
    ASSERT_NE(toNone->result(), nullptr);
    EXPECT_EQ(toNone->result()->parent(), nullptr) << "made outside the tree";

    // A copy shares the pack and finds its own group again.
    OvMediaGroup *kept = manager.createGroup(createGuid(), "kept", 1, media, -1, false, true);
    const AddTable original(createGuid(), kept);
    AddTable copy(original);
    EXPECT_TRUE(copy.args().isSame(original.args()));
    ASSERT_TRUE(manager.removeNodeTree(kept));
    EXPECT_FALSE(copy.canExecute());
    EXPECT_EQ(copy.group(), nullptr) << "the copy's own member is refreshed";
    EXPECT_NE(original.group(), nullptr) << "the original is not touched by its copy's check";

    OvDataPack withoutGroup;
    withoutGroup.setValue("_key0", createGuid());
    EXPECT_FALSE(OvCMD::createCommand(AddTable::typeId, withoutGroup)->canExecute())
        << "a missing pointer key names nothing";
}

TEST_F(LibraryTest, TheSpecialMediaAreMadeUnderTheIssuingStationsGuidsOnAPeerToo)
{
    struct Case
    {
        int typeId;
        int mediaType;
        std::function<OvCMD::CommandPtr(const QString &)> make;
    };
    st_SubtitleMediaStru subtitle;
    subtitle.text = QStringLiteral("滚动字幕");
    subtitle.scrollSpeed = 7;
    const std::vector<Case> cases{
        {218, MT_Table, [&](const QString &id) { return std::make_shared<AddTable>(id, media); }},
        {219, MT_RovivizeRore, [&](const QString &id) { return std::make_shared<AddRovivizeRore>(id, media); }},
        {221, MT_Debug, [&](const QString &id) { return std::make_shared<AddDebug>(id, media); }},
        {222, MT_NumClock, [&](const QString &id) { return std::make_shared<AddNumClock>(id, media); }},
        {223, MT_SimulateClock, [&](const QString &id) { return std::make_shared<AddSimClock>(id, media); }},
        {224, MT_CountDown, [&](const QString &id) { return std::make_shared<AddTimer>(id, media, true); }},
        {224, MT_PositiveTime, [&](const QString &id) { return std::make_shared<AddTimer>(id, media, false); }},
        {226, MT_BoxBody, [&](const QString &id) { return std::make_shared<AddBoxBody>(id, media); }},
        {227, MT_Lottery, [&](const QString &id) { return std::make_shared<AddLottery>(id, media); }},
        {220, MT_Subtitle, [&](const QString &id) { return std::make_shared<AddSubtitle>(id, media, subtitle); }},
    };
    for (const Case &test : cases) {
        const QString id = createGuid();
        const OvCMD::CommandPtr command = test.make(id);
        EXPECT_EQ(command->type(), test.typeId);
        // Sent to a peer, the pack makes the same kind under the same GUID.
        ASSERT_TRUE(runAsPeer(command)) << test.typeId;
        auto *item = OvSafeObject::castGet<OvMediaItemBase>(id);
        ASSERT_NE(item, nullptr) << test.typeId;
        EXPECT_EQ(item->mediaType(), test.mediaType) << test.typeId;
        EXPECT_EQ(item->parent(), media) << test.typeId;
        if (test.typeId == 220) {
            EXPECT_EQ(static_cast<OvSubtitleMediaItem *>(item)->subtitleRecord().scrollSpeed, 7);
        }
    }
}

TEST_F(LibraryTest, TheOtherKindsAreMadeAsTheirRecordsSay)
{
    ShownRecorder recorder;
    st_NDIConnectDataStru source;
    source.netName = QStringLiteral("HOST (Cam 1)");
    source.uiName = QStringLiteral("舞台机位");
    source.address = QStringLiteral("127.0.0.1:5961");
    const QString ndiId = createGuid();
    auto ndi = std::make_shared<AddNDI>(ndiId, media, source);
    ASSERT_TRUE(runAsPeer(ndi));
    auto *ndiItem = OvSafeObject::castGet<OvMediaItemBase>(ndiId);
    ASSERT_NE(ndiItem, nullptr);
    EXPECT_EQ(ndiItem->path(), "NDI:HOST (Cam 1),127.0.0.1:5961");
    EXPECT_EQ(ndiItem->name(), source.uiName);

    st_PlayListParam list;
    list.name = QStringLiteral("列表A");
    list.matchingSystemTime = true;
    const QString listId = createGuid();
    ASSERT_TRUE(runAsPeer(std::make_shared<AddPlaylist>(listId, list)));
    auto *listItem = OvSafeObject::castGet<OvMediaItemBase>(listId);
    ASSERT_NE(listItem, nullptr);
    EXPECT_EQ(listItem->parent(), playLists) << "always the play-lists library";
    EXPECT_EQ(listItem->name(), list.name);

    st_SpoutSourceParam sender{QStringLiteral("sender"), QStringLiteral("Spout 1"), 1280, 720};
    auto spout = std::make_shared<AddSpout>(createGuid(), media, sender);
    ASSERT_TRUE(OvCMD::executeCommand(spout).executed);
    ASSERT_NE(spout->result(), nullptr);
    EXPECT_EQ(spout->result()->mediaType(), MT_Spout);

    st_CapDevParam device{QStringLiteral("Cam"), QStringLiteral("Normal***video0"), QStringLiteral("NULL"),
                          QString(), QStringLiteral("a,b,1920*1080")};
    auto capture = std::make_shared<AddCapDev>(createGuid(), createGuid(), device);
    ASSERT_TRUE(OvCMD::executeCommand(capture).executed);
    ASSERT_NE(capture->result(), nullptr) << "made even without its group";
    EXPECT_EQ(capture->result()->parent(), nullptr);
    EXPECT_EQ(capture->result()->mediaType(), MT_Capture);

    st_ScreenShotMediaStru region;
    region.x2 = 320;
    region.y2 = 240;
    auto shot = std::make_shared<AddScreenShots>(createGuid(), media, region);
    EXPECT_EQ(shot->args().value("_key0").toInt(), 0) << "the record comes first";
    ASSERT_TRUE(OvCMD::executeCommand(shot).executed);
    ASSERT_NE(shot->result(), nullptr);

    const QString webId = createGuid();
    auto web = std::make_shared<AddWebBrowser>(webId, media);
    ASSERT_TRUE(OvCMD::executeCommand(web).executed);
    ASSERT_NE(web->made(), nullptr);
    EXPECT_FALSE(static_cast<OvBrowserMediaItem *>(web->made())->parameters().hidden) << "shown where it was added";
    EXPECT_EQ(static_cast<OvBrowserMediaItem *>(web->made())->parameters().memoryKey, webId);
    EXPECT_FALSE(web->getResult().has_value());
    const QString peerWebId = createGuid();
    ASSERT_TRUE(runAsPeer(std::make_shared<AddWebBrowser>(peerWebId, media)));
    auto *peerWeb = OvSafeObject::castGet<OvBrowserMediaItem>(peerWebId);
    ASSERT_NE(peerWeb, nullptr);
    EXPECT_TRUE(peerWeb->parameters().hidden) << "hidden on a peer";

    // NDI, play list, Spout, device and screen capture each showed their item.
    EXPECT_EQ(recorder.shown.size(), 5);
}

TEST_F(LibraryTest, AStreamAddressOutsideTheStreamSchemesIsRefusedAndLogged)
{
    auto fine = std::make_shared<AddNetLiveStream>(createGuid(), media->safeId(), "rtsp://127.0.0.1:8554/live");
    ASSERT_TRUE(OvCMD::executeCommand(fine).executed);
    ASSERT_NE(fine->result(), nullptr);
    EXPECT_EQ(fine->result()->mediaType(), MT_Http);
    for (const char *address : {"concat:/etc/passwd|/etc/hosts", "file:///etc/passwd", "subfile:,,start,0,end,0,:/x",
                                "pipe:0", "/etc/passwd", "http://"}) {
        OvTest::LogCapture log;
        auto refused = std::make_shared<AddNetLiveStream>(createGuid(), media->safeId(), QString::fromLatin1(address));
        EXPECT_FALSE(runAsPeer(refused) && refused->result()) << address;
        EXPECT_TRUE(!log.linesContaining("is not a stream address").isEmpty()) << address;
    }
    EXPECT_EQ(media->childCount(), 2) << "the sub-group and the one stream";
}

TEST_F(LibraryTest, CommandsFromAPeerThatDidNotProveTheSecretAreRefused)
{
    OvTest::LogCapture log;
    const QString id = createGuid();
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<AddTable>(id, media), {"127.0.0.9", 2, false}));
    EXPECT_EQ(OvSafeObject::castGet<OvMediaItemBase>(id), nullptr);
    EXPECT_TRUE(!log.linesContaining("did not prove the station secret").isEmpty()) << log.lines().join("\n").toStdString();
}

} // namespace MediaAddCommandsTest
