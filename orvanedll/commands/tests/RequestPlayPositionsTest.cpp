// The play-state requests on the real stage: the master's play positions
// (11006) seek the files and play or pause them as listed, from the
// master's proven connection only; its play alignment (11005) is handed
// to the files' cores and skips what names no file. The sound-card table (10018)
// and the adapter record (10020) answer in their registered types.
#include "CoreProgramFixture.h"

#include "programs/AudioInfoList.h"
#include "programs/OvProgramManager.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"
#include "stage/DecodeInfo.h"

#include <QDataStream>
#include <QTimer>

using namespace CommandsTest;

namespace {

// This process as a slave of the station network.
struct SlaveNetwork : OvSDNetwork
{
    SlaveNetwork() { install(this); }
    ~SlaveNetwork() override { install(nullptr); }
    int localRole() const override { return 8; }
};

struct PlayPositionsTest : RegisteredTwoClipTest
{
    SlaveNetwork network;

    static OvDataPack progress(const QString &guid, qint64 position, int state)
    {
        OvDataPack child;
        child.setName(QStringLiteral("FileProgress"));
        child.setValue(QStringLiteral("guid"), guid);
        child.setValue(QStringLiteral("progress"), position);
        child.setValue(QStringLiteral("playStatus"), state);
        return child;
    }
    static OvRequestHandlerMap::Answer fromMaster(int id, const OvDataPack &pack, int role = 2)
    {
        const OvRequestConnection peer{QStringLiteral("master"), QStringLiteral("127.0.0.1"), role, true};
        return OvRequestHandlerMap::answer(id, &peer, pack);
    }
};

} // namespace

TEST_F(PlayPositionsTest, TheMastersPositionsSeekAndPlayOrPauseEachListedFile)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("AllFileProgressPacks"));
    pack.appendChild(progress(files[0]->guid(), 4000, 3));
    pack.appendChild(progress(files[1]->guid(), 0, 9));
    pack.appendChild(progress(createGuid(), 0, 9));
    const OvRequestHandlerMap::Answer answer = fromMaster(11006, pack);
    EXPECT_TRUE(answer.result.toBool());
    const int held = settled(0);
    EXPECT_GE(held, 98) << "4 s into a 25 fps clip";
    EXPECT_LE(held, 102);
    EXPECT_TRUE(advances(1, -1)) << "the second file plays";
    EXPECT_EQ(settled(0), held) << "the first file stays paused";
}

TEST_F(PlayPositionsTest, APeerBelowThisStationMovesNothing)
{
    const int before = settled(0);
    OvDataPack pack;
    pack.appendChild(progress(files[0]->guid(), 6000, 9));
    EXPECT_FALSE(fromMaster(11006, pack, 16).result.toBool());
    EXPECT_FALSE(fromMaster(11005, pack, 16).result.toBool());
    EXPECT_EQ(settled(0), before);
}

TEST_F(PlayPositionsTest, TheAlignmentIsAnsweredAndAnUnsyncedClockKeepsThePlace)
{
    const int before = settled(0);
    OvDataPack pack;
    for (const QString &guid : {files[0]->guid(), createGuid()}) {
        OvDataPack child;
        child.setName(QStringLiteral("FilePlayAlignment"));
        child.setValue(QStringLiteral("guid"), guid);
        child.setValue(QStringLiteral("llSyncClock"), qint64(1000));
        child.setValue(QStringLiteral("llSyncPos"), qint64(6000));
        child.setValue(QStringLiteral("iSyncPlayStatus"), 9);
        pack.appendChild(child);
    }
    EXPECT_TRUE(fromMaster(11005, pack).result.toBool());
    // The core aligns only to a clock it shares with the master; this
    // process's clock follows none, so the file holds its frame.
    EXPECT_EQ(settled(0), before);
}

TEST_F(PlayPositionsTest, SoundCardsAndAdaptersAnswerInTheirRegisteredTypes)
{
    const QVariant cards = fromMaster(10018, OvDataPack()).result;
    ASSERT_EQ(cards.userType(), QMetaType::type("AudioInfoList"));
    const AudioInfoList table = cards.value<AudioInfoList>();
    ASSERT_EQ(table.cardSlots.size(), 1) << "the built-in mixer's one default slot";
    EXPECT_EQ(table.cardSlots[0].deviceIndex, -1);
    EXPECT_EQ(table.cardSlots[0].channels, 8);
    // The stream form as a peer reads it.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << cards;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    QVariant back;
    in >> back;
    EXPECT_EQ(back.value<AudioInfoList>().cardSlots.size(), 1);

    const QVariant adapters = fromMaster(10020, OvDataPack(), 16).result;
    EXPECT_EQ(adapters.userType(), QMetaType::type("DecodeInfo")) << "any proven station may ask";
}

TEST_F(PlayPositionsTest, PositionsThatArriveWhileTheLastOnesAreAppliedAreRefused)
{
    // A program that never loads holds the first request in its wait.
    OvProgramItem *idle =
        OvProgramManager::instance()->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("idle"), {}));
    ASSERT_NE(idle, nullptr);
    OvDataPack pack;
    pack.appendChild(progress(files[0]->guid(), 2000, 3));
    QVariant second;
    QTimer::singleShot(200, [&] { second = fromMaster(11006, pack).result; });
    EXPECT_TRUE(fromMaster(11006, pack).result.toBool());
    EXPECT_TRUE(second.isValid()) << "the second came during the first one's wait";
    EXPECT_FALSE(second.toBool()) << "and was refused, not nested";
    OvProgramManager::instance()->removeProgram(idle);
}
