// The command id table on the factory, the wire form of the global-control
// commands (typed constructor -> pack -> stream bytes -> factory), and which
// peer roles a command goes to.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "commands/GlobalCtrlCommand.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPerformanceSetting.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlStop.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/OvCommandIdTable.h"

#include "support/OvRecordingStationNetwork.h"

#include <algorithm>
#include <climits>
#include <set>

using namespace CmdImpl::GlobalCtrl;
using CommandsTest::SettingsTest;

namespace {

// Ids whose family is not built yet. Shrinks as the families land; an id
// that starts answering must leave this list.
const std::set<int> &notBuiltYet()
{
    static const std::set<int> ids = [] {
        std::set<int> all;
        for (const OvCommandIdEntry &entry : OvCommandIdTable::entries())
            all.insert(entry.id);
        // Built: the whole global-control family, and the single commands of
        // the content families that have landed.
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 16, 17, 230, 233, 238, 240, 243, 246, 329, 407, 411, 416,
                       417, 512})
            all.erase(id);
        // The program structure and program-file commands.
        for (int id : {402, 405, 414, 415, 501, 502, 503, 504, 509, 510, 511, 514, 515, 516, 517, 518, 519, 520, 521, 522,
                       523, 524, 526, 527, 528, 529, 530, 531, 532, 533, 534})
            all.erase(id);
        // The media library's add and structure commands.
        for (int id : {201, 202, 204, 207, 209, 210, 211, 212, 213, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224,
                       225, 226, 227, 229, 256, 257})
            all.erase(id);
        // The whole-program commands.
        for (int id : {406, 410, 505, 506, 507, 508})
            all.erase(id);
        // The pre-plan family.
        for (int id : {302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 315, 320, 321, 322, 323, 324, 325, 326, 327})
            all.erase(id);
        // The Monitor family.
        for (int id : {701, 702, 703, 704, 705, 706, 707, 708, 709, 710})
            all.erase(id);
        // The control, effect, layer, canvas and audio-play families.
        for (int id : {328, 330, 331, 451, 452, 453, 455, 551, 552, 602, 603, 605, 606})
            all.erase(id);
        for (int id = 801; id <= 810; ++id)
            all.erase(id);
        // The media settings, lottery, office, picture, replace and paste
        // commands, and the time-code orders.
        for (int id : {206, 208, 214, 231, 232, 234, 235, 236, 237, 239, 241, 242, 244, 247, 248, 249, 250, 251, 252,
                       253, 254, 255, 258, 259, 260, 261, 262, 263, 264, 265, 901, 902, 903, 904, 905})
            all.erase(id);
        // The lock-stepped user commands.
        for (int id : {604, 1101, 1102, 1103, 1104, 1105, 1106, 1107})
            all.erase(id);
        return all;
    }();
    return ids;
}

// Registered commands whose class does not yet state the table's attribute
// word, listed so that it is not forgotten when their family is completed
// (none is left).
const std::set<int> &attributesNotYetAsTabled()
{
    static const std::set<int> ids;
    return ids;
}

int attributeWord(const OvCMD::OvCommandBase &command)
{
    int word = 0;
    for (int bit : {0x1, 0x2, 0x4, 0x8, 0x10, 0x20})
        if (command.hasAttribute(OvCMD::RemoteCommandAttribute(bit)))
            word |= bit;
    return word;
}

} // namespace

TEST(CommandIdTable, HoldsTheOneHundredAndEightyThreeIdsOnce)
{
    const auto &entries = OvCommandIdTable::entries();
    EXPECT_EQ(entries.size(), 183u);
    std::set<int> ids;
    for (const OvCommandIdEntry &entry : entries)
        EXPECT_TRUE(ids.insert(entry.id).second) << "twice: " << entry.id;
    EXPECT_STREQ(OvCommandIdTable::find(605)->family, "Canvas");
    EXPECT_STREQ(OvCommandIdTable::find(1105)->family, "UserCommand");
    EXPECT_STREQ(OvCommandIdTable::find(605)->name, OvCommandIdTable::find(1105)->name);
}

TEST(CommandIdTable, EveryBuiltIdBuildsItsClassAndTheRestAnswerNull)
{
    for (const OvCommandIdEntry &entry : OvCommandIdTable::entries()) {
        const OvCMD::CommandPtr command = OvCMD::createCommand(entry.id, OvDataPack());
        if (notBuiltYet().count(entry.id)) {
            EXPECT_EQ(command, nullptr) << entry.id << " " << entry.name << " answers: take it off the list";
            continue;
        }
        ASSERT_NE(command, nullptr) << entry.id << " " << entry.name;
        EXPECT_EQ(command->type(), entry.id);
        if (!attributesNotYetAsTabled().count(entry.id)) {
            EXPECT_EQ(attributeWord(*command), entry.attributes) << entry.id << " " << entry.name;
        }
        // Only the office start page (whose undo does nothing), the canvas
        // rectangle change and the removal of an effect are kept for undo.
        EXPECT_EQ(command->hasAttribute(OvCMD::KeepInHistory), entry.id == 517 || entry.id == 510 || entry.id == 520)
            << entry.id;
    }
}

TEST(CommandIdTable, IdsOutsideTheTableAnswerNullAndThePasteAndTimeCodeBuild)
{
    for (int id : {0, 9, 10, 15, 203, 454, 999, -1, 1108}) {
        EXPECT_EQ(OvCommandIdTable::find(id), nullptr) << id;
        EXPECT_EQ(OvCMD::createCommand(id, OvDataPack()), nullptr) << id;
    }
    // A paste reaches every station, and the pre-plan time code reaches the
    // peers like every pre-plan setting.
    for (int id : {309, 502}) {
        EXPECT_NE(OvCMD::createCommand(id, OvDataPack()), nullptr) << id;
    }
}

namespace {
// The bytes a station network sends for the pack, read back as a peer does.
OvDataPack overTheWire(const OvDataPack &pack)
{
    OvDataPack received;
    EXPECT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack.clone()), received));
    return received;
}

template <class Command>
std::shared_ptr<Command> rebuilt(const OvCMD::OvCommandBase &sent)
{
    auto command = std::dynamic_pointer_cast<Command>(OvCMD::createCommand(sent.type(), overTheWire(sent.args())));
    EXPECT_NE(command, nullptr);
    if (command) {
        EXPECT_TRUE(command->args().compare(sent.args()));
    }
    return command;
}
} // namespace

TEST(CommandWireForm, EachCommandComesBackWithItsArguments)
{
    const SetVolume volume(40);
    EXPECT_EQ(rebuilt<SetVolume>(volume)->volume(), 40);

    const QStringList targets{RealStageGuid, QStringLiteral("{00000000-0000-0000-0000-000000000001}")};
    const PlayPause play(targets, true, 123456789012LL);
    const auto playBack = rebuilt<PlayPause>(play);
    EXPECT_EQ(playBack->guids(), targets);
    EXPECT_TRUE(playBack->play());
    EXPECT_EQ(playBack->time(), 123456789012LL);
    // The list travels as a child pack whose index "_key0" holds.
    EXPECT_EQ(play.args().value(QStringLiteral("_key0")).toInt(), 0);
    EXPECT_EQ(play.args().childAt(0).childCount(), 2);

    const Stop stop(PreeditStageGuid, 77);
    EXPECT_EQ(rebuilt<Stop>(stop)->guids(), QStringList{PreeditStageGuid});
    EXPECT_EQ(rebuilt<Stop>(stop)->time(), 77);

    const QVariantMap map{{QStringLiteral("Volume"), 30}, {QStringLiteral("WindowLayout"), QStringLiteral("abc")},
                          {QStringLiteral("Names"), QStringList{QStringLiteral("a"), QStringLiteral("b")}}};
    EXPECT_EQ(rebuilt<SysSetting>(SysSetting(map))->settings(), map);
    EXPECT_EQ(rebuilt<PerformanceSetting>(PerformanceSetting(map))->settings(), map);

    const BlackScreenEnd end(false, 5000);
    const auto endBack = rebuilt<BlackScreenEnd>(end);
    EXPECT_FALSE(endBack->black());
    EXPECT_EQ(endBack->time(), 5000);
}

TEST(CommandWireForm, AVolumeFromAPeerIsClampedAsALocalOneIs)
{
    for (const auto &[given, kept] : std::vector<std::pair<qint64, int>>{{150, 100}, {-5, 0}, {40, 40}, {1LL << 40, 100}}) {
        EXPECT_EQ(SetVolume(int(std::clamp<qint64>(given, INT_MIN, INT_MAX))).volume(), kept) << given;
        OvDataPack pack;
        pack.setValue(QStringLiteral("_key0"), given);
        EXPECT_EQ(std::static_pointer_cast<SetVolume>(OvCMD::createCommand(SetVolumeId, pack))->volume(), kept) << given;
    }
}

namespace {
class AttributedCommand : public GlobalCtrlCommand
{
public:
    explicit AttributedCommand(int attributes) : m_attributes(attributes) {}
    void redo() override {}
    int type() const override { return 4242; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(m_attributes); }

private:
    int m_attributes;
};

// The roles a command goes to, worked out from the rule itself.
int expectedRoles(int attributes, int word, bool syncOn, int localRole)
{
    if (!syncOn && !(attributes & 0x8))
        return 0;
    int roles = 0;
    if ((attributes & 0x1) && (word & 0x1))
        roles += 4;
    if ((attributes & 0x2) && (word & 0x2))
        roles += 8;
    if ((attributes & 0x4) && (word & 0x4))
        roles += 16;
    if (localRole == 1 && (attributes & 0x20) && (word & 0x10))
        roles += 2;
    return roles;
}
} // namespace

TEST_F(SettingsTest, SyncFlagsFollowTheAttributesTheWordTheSettingAndTheRole)
{
    OvRecordingStationNetwork network;
    for (int attributes : {0x5, 0x7, 0x21, 0x25, 0x27, 0x2B, 0x35}) {
        for (int word : {0x17, 0, 0x17 & ~0x2}) {
            for (bool syncOn : {true, false}) {
                for (int role : {1, 2}) {
                    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), syncOn);
                    network.role = role;
                    AttributedCommand command(attributes);
                    command.setSyncFlags(word);
                    EXPECT_EQ(command.syncFlags(), expectedRoles(attributes, word, syncOn, role))
                        << std::hex << attributes << " word " << word << " sync " << syncOn << " role " << role;
                }
            }
        }
    }
    // The named examples.
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), false);
    network.role = 1;
    EXPECT_EQ(AttributedCommand(0x2B).syncFlags(), 14) << "Lock from a control end with sync off";
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    network.role = 2;
    EXPECT_EQ(AttributedCommand(0x27).syncFlags(), 28);
}

TEST_F(SettingsTest, ARelayedCommandCarriesItsRolesAndACopyOfItsPack)
{
    OvRecordingStationNetwork network;
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    auto volume = std::make_shared<SetVolume>(40);
    ASSERT_TRUE(OvCMD::executeCommand(volume).executed);
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, SetVolumeId);
    EXPECT_EQ(network.sent[0].forwardingFlags, 28);
    EXPECT_TRUE(network.sent[0].pack.compare(volume->args()));
    EXPECT_FALSE(network.sent[0].pack.isSame(volume->args())) << "peers get a deep copy";

    auto local = std::make_shared<SetVolume>(50);
    local->setSyncFlags(0);
    OvCMD::executeCommand(local);
    ASSERT_EQ(network.sent.size(), 2u);
    EXPECT_EQ(network.sent[1].forwardingFlags, 0) << "a word of 0 selects nobody";
}
