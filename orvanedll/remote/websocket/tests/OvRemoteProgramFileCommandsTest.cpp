// The remote commands on the program files: where a drop lands, how a move
// turns into corners and an angle, the list and its entries, and the get
// and set family with its bounds; a GUID that names nothing changes nothing.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteDropPoint.h"
#include "remote/websocket/OvRemoteProgramFileCommands.h"
#include "remote/websocket/OvRemoteProgramFiles.h"

#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramFileSetVolume.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include "OvHostProgramRegistry.h"
#include "menus/OvMenuCommandTable.h"

#include <QJsonArray>

#include <cmath>

namespace RemoteProgramFileCommandsTest {

struct DropCase
{
    QSizeF widget;
    double x, y;
    bool lands;
    QPointF point;
};

TEST(OvRemoteDropPoint, TheFrameCoversTheWidgetByTheLargerScale)
{
    const DropCase cases[] = {
        {{1280, 720}, 0.5, 0.5, true, {640, 360}},
        {{1000, 1000}, 0.5, 0.5, true, {888.8889, 500}},
        {{640, 720}, 1.0, 1.0, true, {1280, 720}},
        {{1280, 720}, 0.0, 0.0, true, {0, 0}},
        {{0, 720}, 0.5, 0.5, false, {}},
        {{1280, -1}, 0.5, 0.5, false, {}},
        {{1280, 720}, std::nan(""), 0.5, false, {}},
    };
    for (const DropCase &row : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3,%4").arg(row.widget.width()).arg(row.widget.height()).arg(row.x).arg(row.y).toStdString());
        QPointF point(-1, -1);
        ASSERT_EQ(OvRemoteDropPoint::widgetPoint(row.widget, row.x, row.y, &point), row.lands);
        if (row.lands) {
            EXPECT_NEAR(point.x(), row.point.x(), 0.01);
            EXPECT_NEAR(point.y(), row.point.y(), 0.01);
        }
    }
}

TEST(OvRemoteDropPoint, TheCanvasPointLiesInTheVisibleAreaFromItsTruncatedCorner)
{
    QPointF point;
    ASSERT_TRUE(OvRemoteDropPoint::canvasPoint(OvPointRectGeometry::rectAt(0, 0, 49920, 27904), 0.5, 0.5, &point));
    EXPECT_NEAR(point.x(), 24960, 0.5);
    // The canvas is a little taller than 16:9: its width sets the scale.
    EXPECT_NEAR(point.y(), 0.5 * 360 * 78, 0.5);
    // Left 100.7 reads as 100; a square area scales by its height.
    ASSERT_TRUE(OvRemoteDropPoint::canvasPoint(OvPointRectGeometry::rectAt(100.7, 50, 3600, 3600), 0.5, 0.5, &point));
    EXPECT_NEAR(point.x(), 100 + 3200, 0.5);
    EXPECT_NEAR(point.y(), 50 + 1800, 0.5);
    EXPECT_FALSE(OvRemoteDropPoint::canvasPoint(OvPointRectGeometry::rectAt(10, 10, 0, 500), 0.5, 0.5, &point));
}

TEST(OvRemoteProgramFileCommands, TheAngleIsTheTopEdgesInDegreesAndSeeksStayInTheFile)
{
    const PointRect level{{{0, 0}, {100, 0}, {0, 50}, {100, 50}}};
    EXPECT_FLOAT_EQ(OvRemoteProgramFileCommands::topEdgeDegrees(level), 0.0f);
    // The same rectangle turned a quarter clockwise (y grows downwards).
    const PointRect quarter{{{50, 0}, {50, 100}, {0, 0}, {0, 100}}};
    EXPECT_NEAR(OvRemoteProgramFileCommands::topEdgeDegrees(quarter), 90.0f, 0.01f);

    struct SeekCase
    {
        const char *text;
        qint64 duration;
        qint64 position;
    };
    const SeekCase seeks[] = {{"1500", 4000, 1500}, {"abc", 4000, 0}, {"", 4000, 0}, {"-20", 4000, 0},
                              {"9000", 4000, 4000}, {"12x", 4000, 0},  {"700", 0, 700}};
    for (const SeekCase &row : seeks)
        EXPECT_EQ(OvRemoteProgramFileCommands::seekPosition(QLatin1String(row.text), row.duration), row.position) << row.text;
}

class ProgramFileCommandsTest : public RemoteProgramFilesTest
{
protected:
    OvProgramFileItem *place(OvMediaItemBase *media, const QString &name, bool withRect, OvProgramLayerItem *into = nullptr,
                             qint64 offset = 0, qint64 span = 0)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
        record.name = name;
        record.offsettime = offset;
        record.playtime = span;
        record.enableaudio = true;
        auto file = OvProgramFileKinds::makeFile(record, media, nullptr);
        (into ? into : layer)->addFile(file);
        if (withRect)
            giveRect(file.get(), OvPointRectGeometry::rectAt(10, 20, 300, 200));
        return file.get();
    }
    QJsonObject ask(QString (*command)(const QJsonObject &, const QString &), const QJsonObject &params)
    {
        return parsed(command(request(params), QStringLiteral("req-7")));
    }

    OvFileMediaItem clip{MT_Video, createGuid(), QStringLiteral("/none/clip.mp4")};
    OvFileMediaItem still{MT_Picture, createGuid(), QStringLiteral("/none/still.png")};
};

TEST_F(ProgramFileCommandsTest, TheListHasOneEntryPerActiveFileWithARectangleAndSkipsW6Programs)
{
    OvProgramFileItem *shown = place(&clip, QStringLiteral("on canvas"), true);
    place(&still, QStringLiteral("no rectangle"), false);
    OvDataPack w6Pack = OvProgramItem::makeProgramPack(createGuid(), "W6", {});
    w6Pack.setValue(QStringLiteral("bIsW6"), true);
    OvProgramItem *w6 = programs->createProgram(w6Pack, true);
    ASSERT_TRUE(w6->isW6());
    place(&still, QStringLiteral("on w6"), true, w6->addLayer(createGuid(), QStringLiteral("W"), 0).get());
    const QJsonArray entries = OvRemoteProgramFiles::listOf({program, w6});
    ASSERT_EQ(entries.size(), 1);
    const QJsonObject entry = entries.at(0).toObject();
    EXPECT_EQ(entry.value(QStringLiteral("name")), QStringLiteral("on canvas"));
    EXPECT_EQ(entry.value(QStringLiteral("id")), shown->guid());
    EXPECT_EQ(entry.value(QStringLiteral("bMute")), false);
    const QJsonObject corners = entry.value(QStringLiteral("dstRect")).toObject();
    EXPECT_EQ(corners.value(QStringLiteral("leftTop.x")), 10.0);
    EXPECT_EQ(corners.value(QStringLiteral("rightTop.x")), 310.0);
    EXPECT_EQ(corners.value(QStringLiteral("leftBottom.y")), 220.0);
    EXPECT_EQ(corners.value(QStringLiteral("rightBottom.y")), 220.0);
    const QJsonObject media = entry.value(QStringLiteral("media")).toObject();
    // The file's own name, not the media item's.
    EXPECT_EQ(media.value(QStringLiteral("name")), QStringLiteral("on canvas"));
    EXPECT_EQ(media.value(QStringLiteral("type")), MT_Video);
    EXPECT_EQ(media.value(QStringLiteral("id")), clip.safeId());
    EXPECT_EQ(media.value(QStringLiteral("url")), QString());

    // Nothing on the current canvas: no "data" at all.
    const QJsonObject reply = parsed(OvRemoteProgramFileCommands::updateProgFileList(QStringLiteral("req-7")));
    EXPECT_EQ(reply.value(QStringLiteral("code")), 1);
    EXPECT_FALSE(reply.contains(QStringLiteral("data")));
}

TEST_F(ProgramFileCommandsTest, ATimeLineProgramListsOnlyTheFilesItsProgressIsIn)
{
    program->setFromPreplan(createGuid(), 1);
    place(&clip, QStringLiteral("early"), true, nullptr, 0, 1000);
    place(&clip, QStringLiteral("late"), true, nullptr, 5000, 1000);
    program->setProgress(500);
    const QJsonArray entries = OvRemoteProgramFiles::listOf({program});
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).toObject().value(QStringLiteral("name")), QStringLiteral("early"));
}

TEST_F(ProgramFileCommandsTest, TheGettersAnswerForLiveFilesAndAnUnknownIdIsMuted)
{
    OvProgramFileItem *file = place(&clip, QStringLiteral("clip"), false);
    file->record().iVolume = 42;
    const QJsonObject unknown{{QStringLiteral("id"), createGuid()}};
    const QJsonObject known{{QStringLiteral("id"), file->guid()}};
    EXPECT_EQ(ask(OvRemoteProgramFileCommands::getProgFileMute, unknown).value(QStringLiteral("data")),
              (QJsonObject{{QStringLiteral("bMute"), true}}));
    EXPECT_EQ(ask(OvRemoteProgramFileCommands::getProgFileMute, known).value(QStringLiteral("data")),
              (QJsonObject{{QStringLiteral("bMute"), false}}));
    EXPECT_FALSE(ask(OvRemoteProgramFileCommands::getProgFileVolume, unknown).contains(QStringLiteral("data")));
    EXPECT_EQ(ask(OvRemoteProgramFileCommands::getProgFileVolume, known).value(QStringLiteral("data")),
              (QJsonObject{{QStringLiteral("volume"), 42}}));
    EXPECT_FALSE(ask(OvRemoteProgramFileCommands::getProgFilePlayState, unknown).contains(QStringLiteral("data")));
    const QJsonObject state = ask(OvRemoteProgramFileCommands::getProgFilePlayState, known).value(QStringLiteral("data")).toObject();
    EXPECT_EQ(state.value(QStringLiteral("curPos")), QStringLiteral("0"));
    EXPECT_TRUE(state.value(QStringLiteral("duration")).isString());
    EXPECT_EQ(state.value(QStringLiteral("state")), 0);
}

TEST_F(ProgramFileCommandsTest, TheSettersPassBoundedValuesAndPlayOnlyVideoOrAudio)
{
    OvProgramFileItem *video = place(&clip, QStringLiteral("clip"), false);
    OvProgramFileItem *picture = place(&still, QStringLiteral("still"), false);
    ask(OvRemoteProgramFileCommands::setProgFilePlayState, {{QStringLiteral("id"), picture->guid()}, {QStringLiteral("playState"), 1}});
    ask(OvRemoteProgramFileCommands::setProgFilePlayState, {{QStringLiteral("id"), video->guid()}, {QStringLiteral("playState"), 7}});
    EXPECT_TRUE(postedOf<CmdImpl::ProgramFile::PlayPause>().empty());
    ask(OvRemoteProgramFileCommands::setProgFilePlayState, {{QStringLiteral("id"), video->guid()}, {QStringLiteral("playState"), 1}});
    EXPECT_EQ(postedOf<CmdImpl::ProgramFile::PlayPause>().size(), 1u);

    for (int asked : {150, -3, 55})
        ask(OvRemoteProgramFileCommands::setProgFileVolume, {{QStringLiteral("id"), video->guid()}, {QStringLiteral("volume"), asked}});
    std::vector<int> volumes;
    for (const auto &command : postedOf<CmdImpl::ProgramFile::SetVolume>())
        volumes.push_back(command->volume());
    EXPECT_EQ(volumes, (std::vector<int>{100, 0, 55}));

    ask(OvRemoteProgramFileCommands::progFileSeek, {{QStringLiteral("id"), video->guid()}, {QStringLiteral("pos"), QStringLiteral("abc")}});
    ASSERT_EQ(postedOf<CmdImpl::ProgramFile::Seek>().size(), 1u);
    EXPECT_EQ(postedOf<CmdImpl::ProgramFile::Seek>()[0]->position(), 0);

    // Muting runs at once, before the reply.
    ask(OvRemoteProgramFileCommands::setProgFileMute, {{QStringLiteral("id"), video->guid()}, {QStringLiteral("bMute"), true}});
    EXPECT_FALSE(video->isAudioEnabled());

    // An unknown id posts nothing more.
    const size_t before = posted.size();
    for (auto command : {OvRemoteProgramFileCommands::setProgFileVolume, OvRemoteProgramFileCommands::progFileSeek,
                         OvRemoteProgramFileCommands::setProgFilePlayState})
        EXPECT_EQ(ask(command, {{QStringLiteral("id"), createGuid()}, {QStringLiteral("playState"), 1}}).value(QStringLiteral("code")), 1);
    EXPECT_EQ(posted.size(), before);
}

TEST_F(ProgramFileCommandsTest, SelectionAndLayerOrderGoThroughTheEditorsMenuIds)
{
    OvProgramFileItem *file = place(&clip, QStringLiteral("clip"), false);
    ask(OvRemoteProgramFileCommands::setCurSelectFile, {{QStringLiteral("id"), file->guid()}});
    EXPECT_EQ(programs->currentFile(), file);
    ask(OvRemoteProgramFileCommands::setCurSelectFile, {{QStringLiteral("id"), createGuid()}});
    EXPECT_EQ(programs->currentFile(), file) << "an unknown id leaves the selection";
    EXPECT_EQ(parsed(OvRemoteProgramFileCommands::getCurSelectFile(QStringLiteral("r"))).value(QStringLiteral("data")),
              (QJsonObject{{QStringLiteral("id"), file->guid()}}));
    ask(OvRemoteProgramFileCommands::setCurSelectFile, {{QStringLiteral("id"), QString()}});
    EXPECT_EQ(programs->currentFile(), nullptr);

    QList<int> ran;
    for (int id : {1588, 1589, 1590, 1591})
        registerMenuCommand(id, [&ran, id] { ran << id; });
    for (int adjust : {1, 2, 3, 4, 9}) {
        programs->setCurrentFile(nullptr);
        const QJsonObject reply = ask(OvRemoteProgramFileCommands::layerAdjust, {{QStringLiteral("id"), file->guid()}, {QStringLiteral("layerAdjust"), adjust}});
        EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_LayerAdjust"));
        EXPECT_EQ(programs->currentFile(), file) << adjust;
    }
    for (int id : {1588, 1589, 1590, 1591})
        unregisterMenuCommand(id);
    EXPECT_EQ(ran, (QList<int>{1588, 1589, 1591, 1590}));
}

TEST_F(ProgramFileCommandsTest, AMoveRunsTheRectangleChangeAndAnswersUnderItsOwnName)
{
    OvProgramFileItem *file = place(&clip, QStringLiteral("clip"), true);
    const QJsonObject params{{QStringLiteral("id"), file->guid()},
                             {QStringLiteral("leftTop.x"), 50.0}, {QStringLiteral("leftTop.y"), 0.0},
                             {QStringLiteral("rightTop.x"), 50.0}, {QStringLiteral("rightTop.y"), 100.0},
                             {QStringLiteral("leftBottom.x"), 0.0}, {QStringLiteral("leftBottom.y"), 0.0},
                             {QStringLiteral("rightBottom.x"), 0.0}, {QStringLiteral("rightBottom.y"), 100.0}};
    const QJsonObject reply = ask(OvRemoteProgramFileCommands::filePositionChanged, params);
    EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_filePositionChanged"));
    EXPECT_EQ(reply.value(QStringLiteral("code")), 1);
    const PointRect moved = file->renderRect()->dstRect();
    EXPECT_EQ(moved.pt[1].y, 100.0);
    EXPECT_EQ(moved.pt[2].x, 0.0);
    EXPECT_NEAR(file->renderRect()->angle(), 90.0f, 0.01f);
    EXPECT_EQ(file->record().position.pt[3].y, 100.0);

    // No such file, or none given: the same answer, nothing moves.
    for (const QJsonObject &other : {QJsonObject{{QStringLiteral("id"), createGuid()}}, QJsonObject()})
        EXPECT_EQ(ask(OvRemoteProgramFileCommands::filePositionChanged, other).value(QStringLiteral("code")), 1);
    EXPECT_EQ(file->renderRect()->dstRect().pt[1].y, 100.0);
}

TEST_F(ProgramFileCommandsTest, WithoutAProgramEditorADropIsRefusedAsUnknown)
{
    const QJsonObject params{{QStringLiteral("x-ratio"), 0.5}, {QStringLiteral("y-ratio"), 0.5}, {QStringLiteral("id"), clip.safeId()}};
    QWidget notAnEditor;
    for (QWidget *area : {static_cast<QWidget *>(nullptr), &notAnEditor}) {
        const QJsonObject reply = parsed(OvRemoteProgramFileCommands::dropFile(request(params), area, 1, QStringLiteral("req-7")));
        EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_DropFile"));
        EXPECT_EQ(reply.value(QStringLiteral("code")), 0);
        EXPECT_EQ(reply.value(QStringLiteral("data")),
                  (QJsonObject{{QStringLiteral("error"), 0}, {QStringLiteral("msg"), QStringLiteral("未知错误")}}));
    }
    // Without params nothing is dropped and the answer is 1.
    EXPECT_EQ(parsed(OvRemoteProgramFileCommands::dropFile(request({}), nullptr, 1, QStringLiteral("r"))).value(QStringLiteral("code")), 1);
}

} // namespace RemoteProgramFileCommandsTest
