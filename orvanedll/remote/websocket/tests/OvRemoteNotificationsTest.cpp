// The notifications of the signed-in client: for each bus message the
// service hears, the frames it sends, in order, and what it holds back
// (no client, another client, a payload of the wrong type, a gone object).
#include "RemoteServiceFixture.h"

#include "remote/websocket/OvRemoteNotifier.h"

#include "control/centralcontrol/OvCentralControlManager.h"
#include "shell/OrvaneDllProvider.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramSingleFile.h"

#include "safeobject/OvGuid.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QPixmap>

#include <functional>

namespace RemoteNotificationsTest {

class NotificationsTest : public RemoteServiceTest
{
protected:
    void SetUp() override
    {
        RemoteServiceTest::SetUp();
        for (const char *key : {"Volume", "Mute"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
        post(1158);
        ASSERT_TRUE(service->isListening());
        pad = client();
        ASSERT_EQ(pad->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad-1")).value(QStringLiteral("code")), 1);
    }
    void TearDown() override
    {
        pad.reset();
        RemoteServiceTest::TearDown();
    }
    // The frames the trigger leads to: everything the client receives
    // before the reply to a heartbeat sent after it (one socket keeps the
    // order).
    QList<QJsonObject> framesOf(const std::function<void()> &trigger)
    {
        const int before = pad->frames.size();
        trigger();
        const QString mark = QStringLiteral("mark-%1").arg(++marks);
        pad->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(QJsonObject{
            {QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_HeartBeat")}, {QStringLiteral("identificationID"), mark},
            {QStringLiteral("params"), QJsonObject{{QStringLiteral("deviceid"), QStringLiteral("pad-1")}}}}).toJson()));
        const auto markAt = [&] {
            for (int i = before; i < pad->frames.size(); ++i)
                if (pad->frames[i].value(QStringLiteral("identificationID")) == mark)
                    return i;
            return -1;
        };
        OvTest::turnEventsUntil([&] { return markAt() >= 0; }, 3000);
        const int end = markAt();
        return end < 0 ? QList<QJsonObject>{} : pad->frames.mid(before, end - before);
    }
    QList<QJsonObject> framesOfMessage(int id, const std::any &value = std::any(), QObject *sender = nullptr)
    {
        return framesOf([&] { OvMsgEngine::instance()->sendMessage(sender, id, value, false); });
    }
    static QStringList names(const QList<QJsonObject> &frames)
    {
        QStringList made;
        for (const QJsonObject &frame : frames)
            made << frame.value(QStringLiteral("OrvaneMsg")).toString();
        return made;
    }
    static QString compact(const QJsonValue &value)
    {
        if (value.isUndefined())
            return QStringLiteral("<none>");
        const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }

    std::unique_ptr<RemoteTestClient> pad;
    int marks = 0;
};

struct MessageCase
{
    int id;
    std::any value;
    const char *name;       // null: no notification at all
    const char *data;       // compact "data", "<none>" when left out
};

TEST_F(NotificationsTest, EachMessageSendsItsNotificationInTheEnvelope)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Volume"), 35);
    OvConfiger::instance()->setConfigValue(QStringLiteral("Mute"), 1);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    const MessageCase cases[] = {
        {1011, {}, "OrvaneMsg_Volume", "{\"volume\":35}"},
        {1012, {}, "OrvaneMsg_Mute", "{\"mute\":true}"},
        {1008, {}, "OrvaneMsg_UpdateSchedule", "<none>"},
        {2109, true, "OrvaneMsg_UpdateBlackScreen", "{\"blackscreen\":true,\"blackscreenSwitching\":true}"},
        {2110, false, "OrvaneMsg_UpdateBlackScreen", "{\"blackscreen\":false,\"blackscreenSwitching\":false}"},
        {2109, 1, nullptr, nullptr},
        {2606, 7, "OrvaneMsg_UpdateUserMode", "{\"userMode\":1}"},
        {1605, {}, "OrvaneMsg_MediaLibsChanged", "{}"},
        {1619, {}, "OrvaneMsg_MediaLibsChanged", "{}"},
        {1708, {}, "OrvaneMsg_MediaLibsChanged", "{}"},
        {1290, static_cast<OvProgramFileItem *>(nullptr), "OrvaneMsg_SetCurSelectFile", "{\"id\":\"\"}"},
        {2602, QStringList{createGuid()}, "OrvaneMsg_filePositionChanged", "<none>"},
        {3002, {}, "OrvaneMsg_UpdateCentreControlPublicConfiger", "{\"logo\":\"\",\"name\":\"\"}"},
        {1274, qint64(0x800), nullptr, nullptr},
        {1160, {}, nullptr, nullptr},
        {1618, {}, nullptr, nullptr},
    };
    for (const MessageCase &row : cases) {
        SCOPED_TRACE(row.id);
        const QList<QJsonObject> frames = framesOfMessage(row.id, row.value);
        if (!row.name) {
            EXPECT_TRUE(frames.isEmpty()) << qPrintable(names(frames).join(','));
            continue;
        }
        ASSERT_EQ(frames.size(), 1) << qPrintable(names(frames).join(','));
        EXPECT_EQ(frames[0].value(QStringLiteral("OrvaneMsg")).toString(), QLatin1String(row.name));
        EXPECT_EQ(frames[0].value(QStringLiteral("code")), 1);
        EXPECT_FALSE(frames[0].contains(QStringLiteral("identificationID")));
        EXPECT_EQ(compact(frames[0].value(QStringLiteral("data"))), QLatin1String(row.data));
    }
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RealMode"));
}

TEST_F(NotificationsTest, PointerFormsThatNameNoListOrProgramAreIgnored)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    // The canvas editor's own 2602 carries a list behind a pointer.
    auto files = std::make_shared<QList<OvProgramFileItem *>>();
    EXPECT_TRUE(framesOf([&] { bus->sendPointer(2602, files, false); }).isEmpty());
    // 1018 from a canvas item, or a pointer to no live object.
    OvFileMediaItem notAProgram(MT_Video, createGuid(), QStringLiteral("/none/x.mp4"));
    int plain = 3;
    for (void *pointer : {static_cast<void *>(&notAProgram), static_cast<void *>(&plain), static_cast<void *>(nullptr)})
        EXPECT_TRUE(framesOf([&] { bus->sendPointer(1018, pointer, false); }).isEmpty());
    EXPECT_TRUE(framesOfMessage(1018, 5).isEmpty());
}

TEST_F(NotificationsTest, TheModuleListAndTheLibrariesStandAtTheTopLevel)
{
    const QList<QJsonObject> modules = framesOfMessage(3001);
    ASSERT_EQ(modules.size(), 1);
    EXPECT_FALSE(modules[0].contains(QStringLiteral("data")));
    EXPECT_EQ(compact(modules[0].value(QStringLiteral("ModuleList"))),
              QStringLiteral("[{\"moduleName\":\"服务器\",\"moduleType\":1,\"visible\":true}]"));

    OvMediaLibraryManager library;
    library.makeDefaultGroups(false);
    const QList<QJsonObject> libraries = framesOfMessage(2603);
    ASSERT_EQ(libraries.size(), 1);
    EXPECT_FALSE(libraries[0].contains(QStringLiteral("data")));
    const QJsonArray sent = libraries[0].value(QStringLiteral("MediaLibs")).toArray();
    EXPECT_FALSE(sent.isEmpty());
    for (const QJsonValue &entry : sent)
        EXPECT_TRUE(entry.toObject().contains(QStringLiteral("MediaGrouptype")));
}

OvCentralControlManager *installedCentral = nullptr;

TEST_F(NotificationsTest, TheInstalledManagersModulesAndPicturesAreToldOnTheirMessages)
{
    OvCentralControlManager central;
    const QJsonObject hall{{"moduleType", 0}, {"moduleName", "Hall"}, {"guid", "{h}"}, {"visible", true}};
    const QJsonObject hidden{{"moduleType", 0}, {"moduleName", "Hidden"}, {"guid", "{x}"}, {"visible", false}};
    central.applyConfig(OvCentralControlManager::buildConfigJson({{"ModuleList", QJsonArray{hall, hidden}}},
                                                                 {{0, QString()}, {1, QStringLiteral("/none/logo.png")}}),
                        false);
    framesOf([] {}); // what the manager's own messages told, before it is installed
    installedCentral = &central;
    OrvaneDllProvider::centralControlManagerAccessor = [] { return installedCentral; };
    const QList<QJsonObject> modules = framesOfMessage(3001);
    const QList<QJsonObject> pictures = framesOfMessage(3002);
    OrvaneDllProvider::centralControlManagerAccessor = nullptr;
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(modules[0].value(QStringLiteral("OrvaneMsg")).toString(), QStringLiteral("OrvaneMsg_UpdateModuleList"));
    QStringList names;
    for (const QJsonValue &entry : modules[0].value(QStringLiteral("ModuleList")).toArray())
        names << entry.toObject().value(QStringLiteral("moduleName")).toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("服务器"), QStringLiteral("Hall")}));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].value(QStringLiteral("data")).toObject(),
              (QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("logo"), QString()}}));
}

TEST_F(NotificationsTest, OnlyTheSignedInClientIsToldAndNobodyWithoutOne)
{
    auto other = client();
    ASSERT_TRUE(other->connected());
    OvConfiger::instance()->setConfigValue(QStringLiteral("Volume"), 20);
    EXPECT_EQ(names(framesOfMessage(1011)), QStringList{QStringLiteral("OrvaneMsg_Volume")});
    settle(100);
    EXPECT_TRUE(other->frames.isEmpty());

    // Without a signed-in client the message passes unanswered.
    post(1015, int(OvWebSocketManager::DroppedByOperator));
    ASSERT_TRUE(pad->waitClosed());
    OvMsgEngine::instance()->sendMessage(1011, std::any(), false);
    settle(200);
    EXPECT_TRUE(other->frames.isEmpty());
    EXPECT_NE(pad->frames.last().value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_Volume"));
}

// A media library with a visible and a hidden group of the media library.
class LibraryNotificationsTest : public NotificationsTest
{
protected:
    void SetUp() override
    {
        NotificationsTest::SetUp();
        library.makeDefaultGroups(false);
        media = library.groupOfType(OvMediaLibraryManager::mediaGroupType);
        ASSERT_NE(media, nullptr);
        hidden = library.createGroup(createGuid(), QStringLiteral("hidden"), 1, media, -1, false, false);
    }
    std::shared_ptr<OvMediaItemBase> picture(const QString &name)
    {
        auto item = std::make_shared<OvFileMediaItem>(MT_Picture, createGuid(), QStringLiteral("/none/%1.png").arg(name));
        item->record()->name = name;
        return item;
    }

    OvMediaLibraryManager library;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *hidden = nullptr;
};

TEST_F(LibraryNotificationsTest, AnAddedItemIsToldOnlyWhereTheClientSeesIt)
{
    EXPECT_EQ(names(framesOf([&] { library.addItem(media, picture(QStringLiteral("shown"))); })),
              QStringList{QStringLiteral("OrvaneMsg_MediaLibsChanged")});
    EXPECT_TRUE(framesOf([&] { library.addItem(hidden, picture(QStringLiteral("under hidden"))); }).isEmpty());
    // An item directly in the library is inside a group too.
    EXPECT_EQ(framesOf([&] { library.addItem(media, picture(QStringLiteral("second"))); }).size(), 1);
    // A node without a parent group.
    auto loose = picture(QStringLiteral("loose"));
    EXPECT_TRUE(framesOf([&] { OvMsgEngine::instance()->sendPointer(1601, static_cast<void *>(loose.get()), false); }).isEmpty());
    // A pointer to what is no live safe object is not read.
    int notAnItem = 7;
    EXPECT_TRUE(framesOf([&] { OvMsgEngine::instance()->sendPointer(1601, static_cast<void *>(&notAnItem), false); }).isEmpty());
}

TEST_F(LibraryNotificationsTest, AReadyThumbnailIsSentAsBase64Png)
{
    auto item = picture(QStringLiteral("thumb"));
    framesOf([&] { ASSERT_TRUE(library.addItem(media, item)); });
    QImage shown(32, 18, QImage::Format_RGB32);
    shown.fill(Qt::red);
    item->setThumbnail(QPixmap::fromImage(shown), false);
    const QList<QJsonObject> frames =
        framesOf([&] { OvMsgEngine::instance()->sendPointer(2604, static_cast<void *>(item.get()), false); });
    ASSERT_EQ(names(frames), QStringList{QStringLiteral("OrvaneMsg_UpdateThumbnailImage")});
    const QJsonObject data = frames[0].value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("id")).toString(), item->safeId());
    const QByteArray png = QByteArray::fromBase64(data.value(QStringLiteral("image")).toString().toLatin1());
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(32, 18));
}

TEST_F(NotificationsTest, AFilesSoundChangeSendsMuteThenVolumeAndAGoneFileNothing)
{
    OvFileMediaItem clip(MT_Video, createGuid(), QStringLiteral("/none/clip.mp4"));
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &clip);
    record.enableaudio = false;
    record.iVolume = 64;
    std::shared_ptr<OvProgramFileItem> file = OvProgramFileKinds::makeFile(record, &clip, nullptr);
    ASSERT_TRUE(file);
    const QList<QJsonObject> frames = framesOfMessage(1274, qint64(0x1000), file.get());
    ASSERT_EQ(names(frames), (QStringList{QStringLiteral("OrvaneMsg_SetProgFileMute"), QStringLiteral("OrvaneMsg_UpdateProgFileVolume")}));
    EXPECT_EQ(compact(frames[0].value(QStringLiteral("data"))),
              QStringLiteral("{\"bMute\":true,\"id\":\"%1\"}").arg(file->guid()));
    EXPECT_EQ(compact(frames[1].value(QStringLiteral("data"))),
              QStringLiteral("{\"id\":\"%1\",\"volume\":64}").arg(file->guid()));
    // The selection names the file while it lives.
    EXPECT_EQ(compact(framesOfMessage(1290, file.get()).value(0).value(QStringLiteral("data"))),
              QStringLiteral("{\"id\":\"%1\"}").arg(file->guid()));
    // Removed from a layer without a rectangle: no DeleteProgFile.
    EXPECT_TRUE(framesOf([&] { OvMsgEngine::instance()->sendPointer(file.get(), 1261, file.get(), false); }).isEmpty());
    OvSafeObject::invalidate(file.get());
    EXPECT_TRUE(framesOfMessage(1274, qint64(0x1000), file.get()).isEmpty());
    EXPECT_EQ(compact(framesOfMessage(1290, file.get()).value(0).value(QStringLiteral("data"))), QStringLiteral("{\"id\":\"\"}"));
}

} // namespace RemoteNotificationsTest
