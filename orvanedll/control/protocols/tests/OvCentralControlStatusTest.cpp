// The status frames and name lists as a console reads them: the J4 layout
// with its groups and effect bits, bounded to one 1024-byte frame; the
// other consoles' two layouts chosen by firmware; the group, pre-plan,
// effect-type and recent-project lists in the codec of the setting.
#include "CentralControlFixture.h"

#include "namecodec/OvNameCodec.h"
#include "project/OvProjectRecorder.h"
#include "shell/OvFileIniManager.h"
#include "support/OvEffectTables.h"

namespace CentralControlTest {

class Status : public Fixture
{
protected:
    QByteArray statusOf(COM::eDeviceType model)
    {
        device.setType(model, false);
        return answer(frameOf(2, 0xFF, hex("0000")));
    }
    static int lengthOf(const QByteArray &frame) { return quint8(frame[3]) + 256 * quint8(frame[4]); }
    // The name entries of a list frame: (index, name decoded as GBK).
    static QList<QPair<int, QString>> entriesOf(const QByteArray &frame)
    {
        QList<QPair<int, QString>> entries;
        int at = 8;
        for (int n = 0; n < quint8(frame[7]) && at + 3 <= frame.size() - 3; ++n) {
            const int size = quint8(frame[at + 2]);
            EXPECT_EQ(quint8(frame[at + 1]), 0x80);
            entries.append({quint8(frame[at]), OvNameCodec::decode(frame.mid(at + 3, size), QStringLiteral("GBK"))});
            at += 3 + size;
        }
        EXPECT_EQ(at + 3, frame.size()) << "the entries fill the frame";
        return entries;
    }
    OvTest::EffectTables effectTable;
};

TEST_F(Status, TheJ4StatusCarriesTheSettingsGroupsAndEffectTypes)
{
    settings()->setConfigValue(QStringLiteral("SwitchEffLen"), 30000);
    settings()->setConfigValue(QStringLiteral("Volume"), 40);
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    OvFileIniManager::setValue(QStringLiteral("seekStep"), 200);
    const QByteArray status = statusOf(COM::ConsoleJ4);
    ASSERT_GE(status.size(), 40);
    EXPECT_EQ(status.left(3), hex("1402ff"));
    EXPECT_EQ(lengthOf(status), status.size());
    EXPECT_TRUE(OvVideoProtocol::frameSumMatches(status));
    EXPECT_EQ(quint8(status[8]), 0x06) << "pre-edit mode and locked";
    EXPECT_EQ(quint8(status[14]), 0x03) << "the main KV's two pre-plans";
    EXPECT_EQ(quint8(status[19]), 40);
    EXPECT_EQ(status.mid(20, 2), hex("012d")) << "300 in base 255";
    EXPECT_EQ(status.mid(24, 2), hex("00c8")) << "a seek step of 200";
    EXPECT_EQ(status.mid(31, 4), hex("03020301")) << "three groups (not the main KV) of 2, 3 and 1";
    const int effects = int(g_EffectStringList().size());
    ASSERT_GT(effects, 0);
    EXPECT_EQ(quint8(status[35]), effects);
    EXPECT_EQ(status.size(), 36 + (effects + 7) / 8 + 3) << "one bit per effect type";
}

TEST_F(Status, TheJ4StatusIsAnsweredWithoutAProjectAndOtherConsolesAreNot)
{
    projects.closeProject();
    EXPECT_FALSE(statusOf(COM::ConsoleJ4).isEmpty());
    EXPECT_TRUE(statusOf(COM::ConsoleJ7).isEmpty());
}

TEST_F(Status, AMainKVGroupIsFoundByItsIdNotByItsName)
{
    groups[0]->setName(QStringLiteral("主KV"));
    mainKV->setName(QStringLiteral("Key visuals"));
    const QByteArray status = statusOf(COM::ConsoleJ4);
    EXPECT_EQ(status.mid(31, 4), hex("03020301"));
}

TEST_F(Status, ManyGroupsAreCutSoTheJ4StatusFitsOneFrame)
{
    for (int g = 0; g < 1100; ++g)
        library().createGroup(createGuid(), QStringLiteral("g%1").arg(g), 8, prePlanRoot, -1, false, true);
    const QByteArray status = statusOf(COM::ConsoleJ4);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_LE(status.size(), 1024);
    EXPECT_EQ(lengthOf(status), status.size()) << "both length bytes";
    EXPECT_EQ(quint8(status[31]), 255);
    EXPECT_TRUE(OvVideoProtocol::frameSumMatches(status));
}

TEST_F(Status, AJ7GetsTheVersionRequestThenTheLayoutOfItsFirmware)
{
    const QList<QByteArray> first = answers(frameOf(2, 0xFF, hex("0000")), 1);
    device.setType(COM::ConsoleJ7, false);
    const QList<QByteArray> replies = answers(frameOf(2, 0xFF, hex("0000")), 2);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[0].toHex(), QByteArray("1404000a000000220d0a"));
    EXPECT_EQ(replies[1].size(), 49);
    EXPECT_EQ(quint8(replies[1][3]), 0x31);
    // The J7 counts the main KV: its block comes first, two pre-plans.
    EXPECT_EQ(replies[1].mid(10, 8), hex("0300000003000000"));
    const struct
    {
        int minor;
        int size;
    } firmware[] = {{9, 49}, {10, 82}};
    for (const auto &version : firmware) {
        QByteArray data(16, '\0');
        data[4] = 1;
        data[5] = char(version.minor);
        data[14] = 1;
        answer(frameOf(4, 0, data));
        const QList<QByteArray> status = answers(frameOf(2, 0xFF, hex("0000")), 1);
        ASSERT_EQ(status.size(), 1) << "no version request once the versions are known";
        EXPECT_EQ(status[0].size(), version.size);
        EXPECT_EQ(lengthOf(status[0]), version.size);
        EXPECT_TRUE(OvVideoProtocol::frameSumMatches(status[0]));
    }
    Q_UNUSED(first);
}

TEST_F(Status, GroupAndPreplanListsNameTheGroupsInGbk)
{
    device.setType(COM::ConsoleJ7, false);
    EXPECT_TRUE(answer(frameOf(3, 0, hex("0000020100"))).isEmpty()) << "an empty range";
    const QByteArray groupList = answer(frameOf(3, 0, hex("0000000900")));
    ASSERT_FALSE(groupList.isEmpty());
    EXPECT_EQ(groupList.left(3), hex("140300"));
    EXPECT_EQ(entriesOf(groupList), (QList<QPair<int, QString>>{
                                        {0, QStringLiteral("开场")}, {1, QStringLiteral("演出")}, {2, QStringLiteral("谢幕")}}))
        << "the main KV is left out for every console";
    const QByteArray second = answer(frameOf(3, 0, hex("0000010100")));
    EXPECT_EQ(entriesOf(second), (QList<QPair<int, QString>>{{1, QStringLiteral("演出")}}));
    const QByteArray prePlans = answer(frameOf(3, 0, hex("0101010100")));
    EXPECT_EQ(entriesOf(prePlans), (QList<QPair<int, QString>>{{1, QStringLiteral("演出-2")}, {2, QStringLiteral("演出-3")}}))
        << "b8 does not end a pre-plan list";
    const QByteArray none = answer(frameOf(3, 0, hex("0101070700")));
    EXPECT_EQ(none.size(), 11);
    EXPECT_EQ(quint8(none[7]), 0);
    EXPECT_TRUE(answer(frameOf(3, 0, hex("0107000000"))).isEmpty()) << "no eighth group";
}

TEST_F(Status, NamesFollowTheCodecSetting)
{
    settings()->setConfigValue(OvCentralControlSettings::nameCodecKey, QStringLiteral("UTF-8"));
    const QByteArray list = answer(frameOf(3, 0, hex("0000000000")));
    EXPECT_EQ(list.mid(11, int(quint8(list[10]))), QStringLiteral("开场").toUtf8());
}

TEST_F(Status, TheEffectTypeListKeepsTheRequestBytesAndNamesEveryType)
{
    const QByteArray list = answer(frameOf(3, 0, hex("0209000000")));
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.mid(5, 2), hex("0209"));
    EXPECT_EQ(quint8(list[7]), g_EffectStringList().size());
    EXPECT_EQ(lengthOf(list), list.size());
    const QString firstName = g_EffectStringList().first().name;
    EXPECT_EQ(OvNameCodec::decode(list.mid(11, quint8(list[10])), QString()), firstName);
}

TEST_F(Status, RecentProjectsAreListedByTheirNamesBeforeTheLastPointAtMostNine)
{
    OvProjectRecorder *recorder = OvProjectRecorder::instance();
    for (int k = 11; k >= 2; --k)
        recorder->addRecent({QStringLiteral("p%1.y4").arg(k), dir.filePath(QStringLiteral("p%1.y4").arg(k)), {}, {}});
    recorder->addRecent({QStringLiteral("节目"), dir.filePath(QStringLiteral("plain")), {}, {}});
    recorder->addRecent({QStringLiteral("a.b.c"), dir.filePath(QStringLiteral("a.b.c")), {}, {}});
    ASSERT_EQ(recorder->recentProjects().size(), 12);
    const QByteArray list = answer(frameOf(0, 0x10, hex("0000")));
    ASSERT_GE(list.size(), 17);
    EXPECT_EQ(list.left(3), hex("140010"));
    EXPECT_EQ(list.mid(5, 9), hex("030402020202020202")) << "nine lengths";
    EXPECT_EQ(list.mid(14, 3), QByteArray("a.b"));
    EXPECT_EQ(OvNameCodec::decode(list.mid(17, 4), QString()), QStringLiteral("节目"));
    EXPECT_EQ(list.mid(21, 2), QByteArray("p2"));
    EXPECT_EQ(lengthOf(list), 17 + 3 + 4 + 7 * 2);
    EXPECT_EQ(list.size(), lengthOf(list));
}

} // namespace CentralControlTest
