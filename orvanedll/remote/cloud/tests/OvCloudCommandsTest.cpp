// The platform's commands: the files they match on the canvas, the device
// lists, the play settings and echoes of DropFile, the media and push
// allow-lists, the repeat cache and the cloud log; DropFile and the push
// commands carried out through the stand-in platform.
#include "CloudTestSupport.h"

#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudCommands.h"
#include "remote/cloud/OvCloudDevices.h"
#include "remote/cloud/OvCloudDropEntry.h"
#include "remote/cloud/OvCloudMediaPaths.h"
#include "remote/cloud/OvCloudMessageLog.h"
#include "remote/cloud/OvCloudReplyCache.h"

#include "commands/MediaAddFile.h"
#include "commands/OvContentArgReader.h"
#include "commands/ProgramFileRemove.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include "OvHostProgramRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

namespace CloudCommandsTests {

class CloudFilesTest : public CloudLinkTest
{
protected:
    OvProgramFileItem *place(OvMediaItemBase *media, const PointRect &corners, bool locked = false)
    {
        return placeFile(media, corners, locked);
    }

    OvFileMediaItem clip{MT_Video, createGuid(), QStringLiteral("/none/clip.mp4")};
    OvFileMediaItem sound{MT_Audio, createGuid(), QStringLiteral("/none/sound.wav")};
};

TEST_F(CloudFilesTest, AFileSitsAtARectangleOnlyExactlyUnturnedAndUnlocked)
{
    using OvPointRectGeometry::rectAt;
    OvProgramFileItem *low = place(&clip, rectAt(100, 200, 640, 360));
    OvProgramFileItem *high = place(&clip, rectAt(100, 200, 640, 360));
    place(&clip, rectAt(100, 200, 640, 360), true);
    PointRect turned = rectAt(100, 200, 640, 360);
    OvPointRectGeometry::rotateAroundCenter(turned, 0, 30);
    place(&clip, turned);
    OvProgramFileItem *audio = place(&sound, rectAt(100, 200, 640, 360));

    const QList<OvProgramFileItem *> pictures = OvCloudDevices::filesAt(program, {100, 200, 640, 360}, true);
    EXPECT_EQ(pictures, (QList<OvProgramFileItem *>{low, high}));
    EXPECT_EQ(OvCloudDevices::topmost(program, pictures), high);
    EXPECT_EQ(OvCloudDevices::filesAt(program, {100, 200, 640, 360}, false), (QList<OvProgramFileItem *>{low, high, audio}));
    EXPECT_TRUE(OvCloudDevices::filesAt(program, {101, 200, 640, 360}, true).isEmpty());
    EXPECT_TRUE(OvCloudDevices::filesAt(program, {100, 200, 640, 361}, true).isEmpty());
}

TEST_F(CloudFilesTest, DevicesListEachTruncatedRectangleOnceWithoutLockedOrSoundFiles)
{
    using OvPointRectGeometry::rectAt;
    place(&clip, rectAt(10.7, 20.2, 300, 200));
    place(&clip, rectAt(10.2, 20.9, 300.4, 200));
    place(&clip, rectAt(500, 20, 300, 200), true);
    place(&sound, rectAt(900, 20, 300, 200));
    OvProgramFileItem *last = place(&clip, rectAt(0, 0, 100, 50));
    const QJsonArray withState = OvCloudDevices::devices(program, true);
    ASSERT_EQ(withState.size(), 2);
    // From the last file to the first.
    EXPECT_EQ(withState.at(0).toObject(), (QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0},
                                                       {QStringLiteral("width"), 100.0}, {QStringLiteral("height"), 50.0},
                                                       {QStringLiteral("state"), last->playState() == 9 ? 7 : 3}}));
    const QJsonObject second = withState.at(1).toObject();
    EXPECT_EQ(second.value(QStringLiteral("x")), 10);
    EXPECT_EQ(second.value(QStringLiteral("y")), 20);
    EXPECT_NEAR(second.value(QStringLiteral("width")).toDouble(), 300.4, 0.01);
    EXPECT_FALSE(OvCloudDevices::devices(program, false).at(0).toObject().contains(QStringLiteral("state")));
    EXPECT_TRUE(OvCloudDevices::devices(nullptr, true).isEmpty());
}

struct PlayCase
{
    int playMode, playCount, endMode;
    int wantPlayMode, wantPlayCount, wantEndMode, echoedEndMode;
};

TEST(OvCloudDropEntry, PlayAndEndModesBecomeTheFilesSettingsAndEchoes)
{
    const st_ProgramFileInfoStru defaults;
    const PlayCase cases[] = {
        {0, 9, 3, 2, 1, 2, 2},
        {1, 9, 1, 0, defaults.playCount, 0, 0},
        {2, 9, 0, 0, 1, 4, 0},
        {3, 5, -2, 2, 5, 4, -2},
        {7, 5, 5, defaults.playMode, defaults.playCount, 4, 4},
    };
    for (const PlayCase &row : cases) {
        SCOPED_TRACE(row.playMode);
        const QJsonObject entry{{QStringLiteral("play_mode"), row.playMode},
                                {QStringLiteral("play_count"), row.playCount},
                                {QStringLiteral("end_mode"), row.endMode},
                                {QStringLiteral("token"), QStringLiteral("t")},
                                {QStringLiteral("x"), 4}};
        const st_ProgramFileInfoStru record = OvCloudDropEntry::playSettings(entry);
        EXPECT_EQ(record.playMode, row.wantPlayMode);
        EXPECT_EQ(record.playCount, row.wantPlayCount);
        EXPECT_EQ(record.endMode, row.wantEndMode);
        const QJsonObject echo = OvCloudDropEntry::replyEntry(entry);
        EXPECT_EQ(echo.value(QStringLiteral("end_mode")), row.echoedEndMode);
        EXPECT_EQ(echo.value(QStringLiteral("state")), 7);
        EXPECT_EQ(echo.value(QStringLiteral("play_count")), row.playCount);
        EXPECT_EQ(echo.value(QStringLiteral("token")), QStringLiteral("t"));
        EXPECT_EQ(echo.value(QStringLiteral("x")), 4);
        EXPECT_EQ(echo.size(), 18);
    }
}

TEST(OvCloudAllowLists, MediaIsTakenOnlyAsARegularMediaFileUnderAnAllowedFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("media"));
    const QString outside = dir.filePath(QStringLiteral("private"));
    QDir().mkpath(root + QStringLiteral("/sub"));
    QDir().mkpath(outside);
    for (const QString &path : {root + QStringLiteral("/sub/clip.mp4"), root + QStringLiteral("/notes.txt"),
                                outside + QStringLiteral("/secret.mp4")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QFile::link(outside + QStringLiteral("/secret.mp4"), root + QStringLiteral("/link.mp4"));
    QDir().mkpath(root + QStringLiteral("/folder.mp4"));
    const QStringList roots{root};
    struct Case
    {
        QString path;
        bool taken;
    };
    const Case cases[] = {
        {root + QStringLiteral("/sub/clip.mp4"), true},
        {root + QStringLiteral("/sub/../sub/clip.mp4"), true},
        {root + QStringLiteral("/../private/secret.mp4"), false},
        {root + QStringLiteral("/link.mp4"), false},
        {outside + QStringLiteral("/secret.mp4"), false},
        {root + QStringLiteral("/notes.txt"), false},
        {root + QStringLiteral("/folder.mp4"), false},
        {root + QStringLiteral("/missing.mp4"), false},
        {QStringLiteral("\\\\server\\share\\clip.mp4"), false},
        {QStringLiteral("sub/clip.mp4"), false},
        {QString(), false},
    };
    for (const Case &row : cases) {
        QString canonical;
        const QString why = OvCloudAllowLists::mediaRefusal(row.path, roots, &canonical);
        EXPECT_EQ(why.isEmpty(), row.taken) << qPrintable(row.path) << ": " << qPrintable(why);
        if (row.taken)
            EXPECT_EQ(canonical, QFileInfo(root + QStringLiteral("/sub/clip.mp4")).canonicalFilePath());
    }
    EXPECT_FALSE(OvCloudAllowLists::mediaRefusal(root + QStringLiteral("/sub/clip.mp4"), {}, nullptr).isEmpty());
    // A root that only shares the start of the name is not the folder.
    EXPECT_FALSE(OvCloudAllowLists::mediaRefusal(root + QStringLiteral("/sub/clip.mp4"), {root.left(root.size() - 1)}, nullptr).isEmpty());
}

// A command resolves its roots once: a root named through a link is the
// folder it leads to, and a root that does not exist allows nothing.
TEST(OvCloudAllowLists, RootsResolvedOnceAllowWhatTheFolderTheyNameHolds)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("media"));
    QDir().mkpath(root);
    QFile file(root + QStringLiteral("/clip.mp4"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const QString linked = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QFile::link(root, linked));
    const QStringList real =
        OvCloudAllowLists::canonicalRoots({linked, dir.filePath(QStringLiteral("gone")), QString()});
    ASSERT_EQ(real, QStringList{QFileInfo(root).canonicalFilePath()});
    QString canonical;
    EXPECT_EQ(OvCloudAllowLists::mediaRefusalUnder(linked + QStringLiteral("/clip.mp4"), real, &canonical), QString());
    EXPECT_EQ(canonical, QFileInfo(root + QStringLiteral("/clip.mp4")).canonicalFilePath());
    EXPECT_FALSE(OvCloudAllowLists::mediaRefusalUnder(root + QStringLiteral("/clip.mp4"),
                                                      OvCloudAllowLists::canonicalRoots({dir.filePath(QStringLiteral("gone"))}),
                                                      nullptr)
                     .isEmpty());
}

// One command's resolver answers as realpath does for every kind of path,
// though it looks up each folder once: a linked folder followed by "..",
// linked files in and out, folders, devices and broken links.
TEST(OvCloudMediaPaths, ResolvesEachPathAsRealpathDoesAlsoWithItsFoldersKnown)
{
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    const QString root = base + QStringLiteral("/media");
    const QString elsewhere = base + QStringLiteral("/elsewhere/deep");
    QDir().mkpath(root + QStringLiteral("/sub"));
    QDir().mkpath(elsewhere);
    for (const QString &path : {root + QStringLiteral("/clip.mp4"), root + QStringLiteral("/sub/clip.mp4"),
                                base + QStringLiteral("/elsewhere/clip.mp4"), elsewhere + QStringLiteral("/x.mp4")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QFile::link(elsewhere, root + QStringLiteral("/away")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub/clip.mp4"), root + QStringLiteral("/inside.mp4")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/elsewhere/clip.mp4"), root + QStringLiteral("/outside.mp4")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/gone.mp4"), root + QStringLiteral("/broken.mp4")));
    const QString paths[] = {
        root + QStringLiteral("/clip.mp4"),
        root + QStringLiteral("/sub/clip.mp4"),
        root + QStringLiteral("/sub/../clip.mp4"),
        root + QStringLiteral("/./sub//clip.mp4"),
        // realpath leaves the linked folder's target by "..": not the root.
        root + QStringLiteral("/away/../clip.mp4"),
        root + QStringLiteral("/away/x.mp4"),
        root + QStringLiteral("/inside.mp4"),
        root + QStringLiteral("/outside.mp4"),
        root + QStringLiteral("/broken.mp4"),
        root + QStringLiteral("/missing.mp4"),
        root + QStringLiteral("/sub"),
        root + QStringLiteral("/sub/"),
        root + QStringLiteral("/sub/.."),
        root + QStringLiteral("/sub/."),
        QStringLiteral("/dev/null"),
        QStringLiteral("/"),
    };
    OvCloudMediaPaths shared;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString &path : paths) {
            const QFileInfo real(QFileInfo(path).canonicalFilePath());
            const QString expected = real.isFile() ? real.filePath() : QString();
            EXPECT_EQ(shared.regularFile(path), expected) << qPrintable(path) << " pass " << pass;
            OvCloudMediaPaths own;
            EXPECT_EQ(own.regularFile(path), expected) << qPrintable(path) << " alone";
        }
    }
    EXPECT_EQ(shared.regularFile(root + QStringLiteral("/away/../clip.mp4")), base + QStringLiteral("/elsewhere/clip.mp4"));
    EXPECT_EQ(shared.regularFile(QString()), QString());
}

TEST(OvCloudAllowLists, APushGoesOnlyToAnRtmpServerOnTheList)
{
    const QStringList allowed{QStringLiteral("127.0.0.1"), QStringLiteral("Stream.Example.com")};
    struct Case
    {
        const char *host;
        bool taken;
    };
    const Case cases[] = {
        {"rtmp://127.0.0.1", true},        {"rtmps://stream.example.com:443", true}, {"rtmp://127.0.0.1:1935/", true},
        {"rtmp://10.9.9.9", false},        {"http://127.0.0.1", false},             {"127.0.0.1", false},
        {"rtmp://u:p@127.0.0.1", false},   {"rtmp://127.0.0.1/live", false},        {"rtmp://127.0.0.1?x=1", false},
        {"", false},
    };
    for (const Case &row : cases)
        EXPECT_EQ(OvCloudAllowLists::pushRefusal(QLatin1String(row.host), allowed).isEmpty(), row.taken) << row.host;
    for (const char *part : {"live", "key-1_a.b"})
        EXPECT_TRUE(OvCloudAllowLists::streamPartRefusal(QLatin1String(part)).isEmpty()) << part;
    for (const char *part : {"", "..", "a/b", "a?b", "a b", "a#b"})
        EXPECT_FALSE(OvCloudAllowLists::streamPartRefusal(QLatin1String(part)).isEmpty()) << part;
}

TEST(OvCloudReplyCache, ARetriedCommandIsFoundAfterOthersOfItsTypeUntilSixtyFourNewerOnes)
{
    OvCloudReplyCache cache;
    const QString type = QStringLiteral("orvane_playlist");
    cache.store(type, QStringLiteral("a"), {{QStringLiteral("n"), 1}});
    cache.store(type, QStringLiteral("b"), {{QStringLiteral("n"), 2}});
    ASSERT_TRUE(cache.find(type, QStringLiteral("a")));
    EXPECT_EQ(cache.find(type, QStringLiteral("a"))->value(QStringLiteral("n")), 1);
    EXPECT_FALSE(cache.find(QStringLiteral("orvane_get_devices"), QStringLiteral("a")));
    EXPECT_EQ(cache.lastOfType(type).value(QStringLiteral("n")), 2);
    // "a" was used last: 63 more keep it, the 64th after "b" pushes "b" out.
    for (int n = 0; n < 63; ++n)
        cache.store(type, QStringLiteral("x%1").arg(n), {});
    EXPECT_EQ(cache.size(), OvCloudReplyCache::capacity);
    EXPECT_FALSE(cache.contains(type, QStringLiteral("b")));
    EXPECT_TRUE(cache.contains(type, QStringLiteral("a")));
    cache.store(type, QStringLiteral("y"), {});
    EXPECT_FALSE(cache.contains(type, QStringLiteral("a")));
}

TEST(OvCloudReplyCache, AReplyKeepsTheTextItWentAs)
{
    OvCloudReplyCache cache;
    const QString type = QStringLiteral("orvane_playlist");
    cache.store(type, QStringLiteral("a"), {{QStringLiteral("n"), 1}}, QStringLiteral("{\"n\":1}"));
    cache.store(type, QStringLiteral("b"), {{QStringLiteral("n"), 2}});
    EXPECT_EQ(cache.findText(type, QStringLiteral("a")), QStringLiteral("{\"n\":1}"));
    EXPECT_EQ(cache.findText(type, QStringLiteral("b")), QString()) << "stored without its text";
    EXPECT_FALSE(cache.findText(type, QStringLiteral("c")));
}

// A reply kept as its text alone goes again word for word, and reads as
// the object its text holds, also as the type's last reply.
TEST(OvCloudReplyCache, AReplyStoredAsItsTextIsFoundAsTheObjectItHolds)
{
    OvCloudReplyCache cache;
    const QString type = QStringLiteral("orvane_playlist");
    const QString text = QStringLiteral("{\"params\":{\"device_command_info\":[{\"x\":3}]},\"uuid\":\"a\"}");
    cache.storeText(type, QStringLiteral("a"), text);
    EXPECT_EQ(cache.findText(type, QStringLiteral("a")), text);
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(cache.find(type, QStringLiteral("a")), object);
    EXPECT_EQ(cache.lastOfType(type), object);
    cache.store(type, QStringLiteral("b"), {{QStringLiteral("n"), 2}});
    EXPECT_EQ(cache.lastOfType(type), (QJsonObject{{QStringLiteral("n"), 2}}));
    EXPECT_EQ(cache.find(type, QStringLiteral("a")), object);
}

// A reply made of entries rendered one by one reads back as the same reply
// rendered whole, whatever its strings hold.
TEST(OvCloudCommands, AReplyWithEntriesRenderedApartReadsAsTheWholeReply)
{
    const QJsonObject plain{{QStringLiteral("state"), 7}, {QStringLiteral("x"), 10}, {QStringLiteral("token"), QString()}};
    const QJsonObject awkward{{QStringLiteral("state"), 0},
                              {QStringLiteral("msg"), QStringLiteral("a \"quoted\" \\ path, ] } \u00e9\u4e2d\n")},
                              {QStringLiteral("sn"), QStringLiteral("\"params\":{\"device_command_info\":[]}")}};
    const QList<QJsonArray> entryLists{{}, {plain}, {plain, awkward, plain}};
    const QStringList uuids{QStringLiteral("u-1"), QStringLiteral("\"params\":[],\u00fc")};
    for (const QString &uuid : uuids) {
        const QJsonObject reply = OvCloudCommands::replyStart({{QStringLiteral("uuid"), uuid}}, OvCloudCommands::dropFileType);
        for (const QJsonArray &entries : entryLists) {
            QByteArray rendered;
            for (const QJsonValue &entry : entries)
                rendered += (rendered.isEmpty() ? "" : ",") + QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact);
            const QString text = OvCloudCommands::renderWithEntries(reply, rendered);
            QJsonParseError error{};
            const QJsonDocument read = QJsonDocument::fromJson(text.toUtf8(), &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(text);
            QJsonObject whole = reply;
            whole.insert(QStringLiteral("params"), QJsonObject{{QStringLiteral("device_command_info"), entries}});
            EXPECT_EQ(read.object(), whole) << qPrintable(text);
        }
    }
}

TEST(OvCloudMessageLog, SecretsAreHiddenAndTheLogIsRotatedNeverEmptied)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(OvCloudMessageLog::fileName));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the last run\n");
    }
    OvCloudMessageLog log(dir.path(), true);
    EXPECT_EQ(QFile(path + QStringLiteral(".1")).size(), 13) << "the last run's log is kept";
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("orvane_playlist")},
                              {QStringLiteral("data"),
                               QJsonObject{{QStringLiteral("device_command_info"),
                                            QJsonArray{QJsonObject{{QStringLiteral("token"), QStringLiteral("tok-123")},
                                                                   {QStringLiteral("SN"), QStringLiteral("sn-456")},
                                                                   {QStringLiteral("x"), 5}}}}}}};
    log.write(message, false);
    log.write({{QStringLiteral("type"), QStringLiteral("orvane_status")}}, true);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("tok-123")));
    EXPECT_FALSE(text.contains(QStringLiteral("sn-456")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"x\": 5")));
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^服务器发送给我  \\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\w{3}$"))
                    .match(lines.first()).hasMatch()) << qPrintable(lines.first());
    EXPECT_TRUE(text.contains(QStringLiteral("发送给服务器  ")));
    // Past the limit the next entry starts a new file; the full one is kept.
    log.setSizeLimit(10);
    log.write({{QStringLiteral("type"), QStringLiteral("next")}}, true);
    EXPECT_LT(QFile(path).size(), 200);
    EXPECT_GT(QFile(path + QStringLiteral(".1")).size(), 200);
    OvCloudMessageLog off(dir.filePath(QStringLiteral("off")), false);
    off.write(message, true);
    EXPECT_FALSE(QFile::exists(off.path()));
}

class CloudDropTest : public CloudLinkTest
{
protected:
    void SetUp() override
    {
        CloudLinkTest::SetUp();
        media = dir.filePath(QStringLiteral("media"));
        QDir().mkpath(media);
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(media + QStringLiteral("/still.png")));
        settings()->setConfigValue(QLatin1String(OvCloudAllowLists::mediaRootsKey), QStringList{media});
        ASSERT_TRUE(openProject());
    }
    QJsonObject drop(const QString &uuid, const QJsonArray &entries, const QString &path)
    {
        return platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_playlist")},
                             {QStringLiteral("orvane_server_id"), 7},
                             {QStringLiteral("uuid"), uuid},
                             {QStringLiteral("data"),
                              QJsonObject{{QStringLiteral("media_unc"), path}, {QStringLiteral("device_command_info"), entries}}}},
                            QStringLiteral("orvane_playlist"));
    }
    static QJsonObject entry(const char *playType, int x, const QString &ownPath = QString())
    {
        QJsonObject made{{QStringLiteral("playType"), QLatin1String(playType)}, {QStringLiteral("x"), x},
                         {QStringLiteral("y"), 0}, {QStringLiteral("width"), 640}, {QStringLiteral("height"), 360},
                         {QStringLiteral("play_mode"), 3}, {QStringLiteral("play_count"), 5},
                         {QStringLiteral("end_mode"), 3}, {QStringLiteral("device_id"), x}};
        if (!ownPath.isNull())
            made.insert(QStringLiteral("media_unc"), ownPath);
        return made;
    }
    int addsPosted() const { return int(postedOf<CmdImpl::Media::AddFile>().size()); }
    static QJsonArray entriesOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("params")).toObject().value(QStringLiteral("device_command_info")).toArray();
    }

    QTemporaryDir dir;
    QString media;
};

TEST_F(CloudDropTest, NewMediaIsAddedOnceAndTheRepeatIsAnsweredWordForWord)
{
    const QJsonArray entries{entry("orvane_other", 1), entry("orvane_signal", 2)};
    const QJsonObject reply = drop(QStringLiteral("d-1"), entries, media + QStringLiteral("/still.png"));
    ASSERT_EQ(entriesOf(reply).size(), 1) << "the signal entry gets no reply entry";
    const QJsonObject first = entriesOf(reply).at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("state")), 7);
    EXPECT_EQ(first.value(QStringLiteral("end_mode")), 2);
    EXPECT_EQ(first.value(QStringLiteral("device_id")), 1);
    EXPECT_EQ(reply.value(QStringLiteral("uuid")), QStringLiteral("d-1"));
    EXPECT_EQ(addsPosted(), 1);
    ASSERT_TRUE(library.itemByPath(QFileInfo(media + QStringLiteral("/still.png")).canonicalFilePath()));
    const QString text = platform.lastTextOf(QStringLiteral("orvane_playlist"));
    drop(QStringLiteral("d-1"), entries, media + QStringLiteral("/still.png"));
    EXPECT_EQ(platform.countOf(QStringLiteral("orvane_playlist")), 2);
    EXPECT_EQ(platform.lastTextOf(QStringLiteral("orvane_playlist")), text);
    EXPECT_EQ(addsPosted(), 1);
    // Known media is not added again under a new uuid either.
    drop(QStringLiteral("d-2"), entries, media + QStringLiteral("/still.png"));
    EXPECT_EQ(addsPosted(), 1);
}

// With the cloud log on, the reply is logged as it went, entries and all,
// its secrets hidden.
TEST_F(CloudDropTest, TheLoggedReplyHoldsItsEntriesWithTheirSecretsHidden)
{
    settings()->setConfigValue(QStringLiteral("EnableCloudPlatformLog"), true);
    makeService();
    ASSERT_TRUE(openProject());
    QJsonObject secret = entry("orvane_other", 4);
    secret.insert(QStringLiteral("token"), QStringLiteral("tok-789"));
    const QJsonObject reply = drop(QStringLiteral("d-log"), {secret}, media + QStringLiteral("/still.png"));
    ASSERT_EQ(entriesOf(reply).size(), 1);
    EXPECT_EQ(entriesOf(reply).at(0).toObject().value(QStringLiteral("token")), QStringLiteral("tok-789"));
    QFile written(link()->messageLog().path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    const int sent = text.lastIndexOf(QString::fromUtf8(OvCloudMessageLog::outgoingText));
    ASSERT_GE(sent, 0) << qPrintable(text);
    const QString logged = text.mid(sent);
    EXPECT_TRUE(logged.contains(QStringLiteral("\"uuid\": \"d-log\""))) << qPrintable(logged);
    EXPECT_TRUE(logged.contains(QStringLiteral("\"device_id\": 4"))) << qPrintable(logged);
    EXPECT_TRUE(logged.contains(QStringLiteral("\"token\": \"***\""))) << qPrintable(logged);
    EXPECT_FALSE(text.contains(QStringLiteral("tok-789")));
}

TEST_F(CloudDropTest, PathsOutsideTheAllowedFoldersAreRefusedInTheirEntries)
{
    QFile outside(dir.filePath(QStringLiteral("outside.png")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("x");
    outside.close();
    const QJsonArray entries{entry("orvane_field", 1, outside.fileName()),
                             entry("orvane_field", 2, media + QStringLiteral("/../outside.png")),
                             entry("orvane_field", 3, media + QStringLiteral("/still.png"))};
    const QJsonArray replies = entriesOf(drop(QStringLiteral("d-3"), entries, QString()));
    ASSERT_EQ(replies.size(), 3);
    for (int index : {0, 1}) {
        EXPECT_EQ(replies.at(index).toObject().value(QStringLiteral("state")), 0) << index;
        EXPECT_FALSE(replies.at(index).toObject().value(QStringLiteral("msg")).toString().isEmpty());
    }
    EXPECT_EQ(replies.at(2).toObject().value(QStringLiteral("state")), 7);
    EXPECT_EQ(addsPosted(), 1);
}

TEST_F(CloudDropTest, AnEmptyCommandIsAnsweredWithNoEntries)
{
    const QJsonObject reply = platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_playlist")},
                                            {QStringLiteral("uuid"), QStringLiteral("e")}},
                                           QStringLiteral("orvane_playlist"));
    EXPECT_EQ(reply.value(QStringLiteral("params")).toObject(),
              (QJsonObject{{QStringLiteral("device_command_info"), QJsonArray()}}));
}

TEST_F(CloudDropTest, APushIsRefusedOffTheListAndWithoutAPushStreamSaysSo)
{
    const auto push = [this](const char *host, const QString &uuid) {
        return platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_rtmp_push_start")},
                             {QStringLiteral("uuid"), uuid},
                             {QStringLiteral("data"),
                              QJsonObject{{QStringLiteral("rtmp_push_info"),
                                           QJsonObject{{QStringLiteral("canvas"),
                                                        QJsonObject{{QStringLiteral("host"), QLatin1String(host)},
                                                                    {QStringLiteral("app_name"), QStringLiteral("live")},
                                                                    {QStringLiteral("stream_name"), QStringLiteral("s")}}}}}}}},
                            QStringLiteral("orvane_rtmp_push_start"));
    };
    const QJsonObject refused = push("rtmp://203.0.113.9", QStringLiteral("p-1"));
    EXPECT_EQ(refused.value(QStringLiteral("state")), 0);
    EXPECT_TRUE(refused.value(QStringLiteral("msg")).toString().contains(QStringLiteral("not allowed")));
    EXPECT_FALSE(refused.contains(QStringLiteral("params")));
    // The platform's own host is allowed; this program has no push stream.
    const QJsonObject own = push("rtmp://127.0.0.1", QStringLiteral("p-2"));
    EXPECT_EQ(own.value(QStringLiteral("state")), 0);
    EXPECT_TRUE(own.value(QStringLiteral("msg")).toString().contains(QStringLiteral("no push stream")));
    const QJsonObject stop = platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_rtmp_push_stop")},
                                           {QStringLiteral("uuid"), QStringLiteral("p-3")}},
                                          QStringLiteral("orvane_rtmp_push_stop"));
    EXPECT_EQ(stop.value(QStringLiteral("state")), 1) << "an empty stop changes nothing";
}

class CloudOutputTest : public CloudFilesTest
{
protected:
    void SetUp() override
    {
        CloudFilesTest::SetUp();
        OvStageItem *stage = OvStageManager::instance()->stage(OvCloudDevices::realStageId);
        ASSERT_TRUE(stage);
        program->open(stage, true);
        stage->setCurrentCanvas(program->renderCanvas());
        ASSERT_EQ(OvCloudDevices::outputProgram(), program);
        ASSERT_TRUE(openProject());
    }
    QJsonObject removeAt(const QString &uuid, int x)
    {
        const QJsonObject entry{{QStringLiteral("x"), x},          {QStringLiteral("y"), 20},
                                {QStringLiteral("width"), 300},    {QStringLiteral("height"), 200},
                                {QStringLiteral("device_id"), 5},  {QStringLiteral("token"), QStringLiteral("t")},
                                {QStringLiteral("fabu_id"), 6}};
        return platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_delete_playlist")},
                             {QStringLiteral("uuid"), uuid},
                             {QStringLiteral("data"), QJsonObject{{QStringLiteral("device_command_info"), QJsonArray{entry}}}}},
                            QStringLiteral("orvane_delete_playlist"));
    }
};

TEST_F(CloudOutputTest, RemovalSparesLockedFilesAndTheReportsListTheOutputsFiles)
{
    using OvPointRectGeometry::rectAt;
    OvProgramFileItem *open = place(&clip, rectAt(10, 20, 300, 200));
    const QPointer<OvProgramFileItem> locked = place(&clip, rectAt(10, 20, 300, 200), true);
    place(&clip, rectAt(500, 20, 300, 200));
    const QJsonArray reported = logIn().value(QStringLiteral("params")).toObject().value(QStringLiteral("devices")).toArray();
    EXPECT_EQ(reported.size(), 2);
    const QJsonObject removed = removeAt(QStringLiteral("r-1"), 10);
    EXPECT_EQ(removed.value(QStringLiteral("params")).toObject().value(QStringLiteral("device_command_info")),
              (QJsonArray{QJsonObject{{QStringLiteral("state"), 3}, {QStringLiteral("device_command_id"), 0},
                                      {QStringLiteral("fabu_id"), 6}, {QStringLiteral("device_id"), 5},
                                      {QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("sn"), QString()}}}));
    const auto removals = postedOf<CmdImpl::ProgramFile::Remove>();
    ASSERT_EQ(removals.size(), 1u);
    OvContentArgReader named(removals.front()->args());
    EXPECT_EQ(named.text(), open->guid());
    // One unit off removes nothing.
    removeAt(QStringLiteral("r-2"), 11);
    EXPECT_EQ(postedOf<CmdImpl::ProgramFile::Remove>().size(), 1u);
    settle(50);
    EXPECT_TRUE(locked);
    EXPECT_EQ(program->getFiles([](OvProgramFileItem *) { return true; }).size(), 2);
}

} // namespace CloudCommandsTests
