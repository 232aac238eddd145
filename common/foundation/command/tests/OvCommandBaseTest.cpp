#include "OvTestCommand.h"

#include "command/OvCommandArray.h"
#include "OvTestSettings.h"
#include "support/OvRecordingStationNetwork.h"

#include <gtest/gtest.h>

using namespace OvCMD;

TEST(OvCommandBase, NewCommandHasDefaultWordAndIsNotFromPeer)
{
    OvTestCommand command(nullptr, QStringLiteral("c"));
    EXPECT_EQ(command.syncFlagWord(), 0x17);
    EXPECT_FALSE(command.isFromPeer());
    EXPECT_FALSE(command.isReceived());
    EXPECT_TRUE(command.args().isValid());

    command.setFromPeer(true);
    EXPECT_EQ(command.syncFlagWord(), 0x1F);
    EXPECT_TRUE(command.isFromPeer());
    command.setFromPeer(false);
    EXPECT_EQ(command.syncFlagWord(), 0x17);

    command.setSyncFlag(SyncGroupA | SyncGroupB, false);
    EXPECT_EQ(command.syncFlagWord(), 0x14);
    command.setSyncFlags(0);
    EXPECT_EQ(command.syncFlagWord(), 0);
}

TEST(OvCommandBase, SharesItsArgumentPack)
{
    OvDataPack pack;
    OvTestCommand command(pack);
    EXPECT_TRUE(command.args().isSame(pack));
}

TEST(OvCommandBase, BaseDefaults)
{
    // A command class that overrides only what it must.
    struct Minimal : OvCommandBase
    {
        void redo() override {}
        void undo() override {}
        int type() const override { return 7; }
    } minimal;
    EXPECT_TRUE(minimal.canExecute());
    EXPECT_FALSE(minimal.getResult().has_value());
    EXPECT_TRUE(minimal.text().isEmpty());
    EXPECT_EQ(int(minimal.attributes()), 0x05);
    EXPECT_FALSE(minimal.mergeWith(std::make_shared<Minimal>()));
    EXPECT_TRUE(minimal.hasAttribute(ForwardToGroupA));
    EXPECT_FALSE(minimal.hasAttribute(ForwardToGroupB));
    // The flag test for 0 asks whether the set is empty.
    EXPECT_FALSE(minimal.hasAttribute(NoRemoteAttribute));
    OvTestCommand none(nullptr, QStringLiteral("n"), 1, RemoteCommandAttributes());
    EXPECT_TRUE(none.hasAttribute(NoRemoteAttribute));
}

TEST(OvCommandBase, IsSameComparesTypeThenText)
{
    OvTestCommand a(nullptr, QStringLiteral("x"), 1);
    OvTestCommand sameAsA(nullptr, QStringLiteral("x"), 1);
    OvTestCommand otherText(nullptr, QStringLiteral("y"), 1);
    OvTestCommand otherType(nullptr, QStringLiteral("x"), 2);
    EXPECT_TRUE(a.isSame(sameAsA));
    EXPECT_FALSE(a.isSame(otherText));
    EXPECT_FALSE(a.isSame(otherType));
}

struct SyncCase
{
    const char *name;
    bool syncEnabled;
    int attributes;
    int word;
    int role;
    int expected;
};
OV_PRINT_ROW_NAME(SyncCase)

class OvCommandSyncFlags : public ::testing::TestWithParam<SyncCase>
{
protected:
    OvRecordingStationNetwork network;
};

TEST_P(OvCommandSyncFlags, ComputesForwardingFlags)
{
    const SyncCase c = GetParam();
    setSyncCommandEnable(c.syncEnabled);
    network.role = c.role;
    OvTestCommand command(nullptr, QStringLiteral("c"), 100, RemoteCommandAttributes(c.attributes));
    command.setSyncFlags(c.word);
    EXPECT_EQ(command.syncFlags(), c.expected);
}

// Roles: 1 is a control end, 2 the default node.
INSTANTIATE_TEST_SUITE_P(
    Table, OvCommandSyncFlags,
    ::testing::Values(
        // The setting off keeps commands without attribute 0x08 local.
        SyncCase{"off_05", false, 0x05, 0x17, 2, 0x00},
        SyncCase{"off_07", false, 0x07, 0x17, 2, 0x00},
        SyncCase{"off_21_controlEnd", false, 0x21, 0x17, 1, 0x00},
        SyncCase{"off_25", false, 0x25, 0x17, 2, 0x00},
        SyncCase{"off_25_controlEnd", false, 0x25, 0x17, 1, 0x00},
        SyncCase{"off_27", false, 0x27, 0x17, 1, 0x00},
        SyncCase{"off_35", false, 0x35, 0x17, 1, 0x00},
        SyncCase{"off_2B", false, 0x2B, 0x17, 2, 0x0C},
        SyncCase{"off_2B_controlEnd", false, 0x2B, 0x17, 1, 0x0E},
        // The setting on: every attribute set of the system, at both roles.
        SyncCase{"on_05", true, 0x05, 0x17, 2, 0x14},
        SyncCase{"on_05_controlEnd", true, 0x05, 0x17, 1, 0x14},
        SyncCase{"on_07", true, 0x07, 0x17, 2, 0x1C},
        SyncCase{"on_07_controlEnd", true, 0x07, 0x17, 1, 0x1C},
        SyncCase{"on_21", true, 0x21, 0x17, 2, 0x04},
        SyncCase{"on_21_controlEnd", true, 0x21, 0x17, 1, 0x06},
        SyncCase{"on_25", true, 0x25, 0x17, 2, 0x14},
        SyncCase{"on_25_controlEnd", true, 0x25, 0x17, 1, 0x16},
        SyncCase{"on_27", true, 0x27, 0x17, 2, 0x1C},
        SyncCase{"on_27_controlEnd", true, 0x27, 0x17, 1, 0x1E},
        SyncCase{"on_2B", true, 0x2B, 0x17, 2, 0x0C},
        SyncCase{"on_2B_controlEnd", true, 0x2B, 0x17, 1, 0x0E},
        SyncCase{"on_35", true, 0x35, 0x17, 2, 0x14},
        SyncCase{"on_35_controlEnd", true, 0x35, 0x17, 1, 0x16},
        // Other roles are not control ends.
        SyncCase{"on_25_role4", true, 0x25, 0x17, 4, 0x14},
        SyncCase{"on_25_role0", true, 0x25, 0x17, 0, 0x14},
        // The word: each bit pairs with its attribute only.
        SyncCase{"word0", true, 0x25, 0x00, 1, 0x00},
        SyncCase{"word0_always", false, 0x2B, 0x00, 1, 0x00},
        SyncCase{"wordFromPeer", true, 0x25, 0x1F, 1, 0x16},
        SyncCase{"wordOnlyPeerBit", true, 0x3F, 0x08, 1, 0x00},
        SyncCase{"wordGroupA", true, 0x07, 0x01, 2, 0x04},
        SyncCase{"wordGroupB", true, 0x07, 0x02, 2, 0x08},
        SyncCase{"wordGroupC", true, 0x07, 0x04, 2, 0x10},
        SyncCase{"wordControlEndOnly", true, 0x25, 0x10, 1, 0x02},
        SyncCase{"wordControlEndBitNotControlEnd", true, 0x25, 0x10, 2, 0x00},
        SyncCase{"wordWithoutControlEndBit", true, 0x25, 0x07, 1, 0x14},
        SyncCase{"wordAllAttributesAll", true, 0x3F, 0x1F, 1, 0x1E},
        SyncCase{"noAttributes", true, 0x00, 0x1F, 1, 0x00},
        SyncCase{"historyOnly", true, 0x10, 0x1F, 1, 0x00}),
    [](const ::testing::TestParamInfo<SyncCase> &info) { return std::string(info.param.name); });

TEST(OvCommandBase, SyncFlagsFollowTheSettingAsItChanges)
{
    OvRecordingStationNetwork network;
    OvTestCommand command(nullptr, QStringLiteral("c"));
    setSyncCommandEnable(true);
    EXPECT_EQ(command.syncFlags(), 0x14);
    setSyncCommandEnable(false);
    EXPECT_EQ(command.syncFlags(), 0);
    setSyncCommandEnable(QStringLiteral("not a flag"));
    EXPECT_EQ(command.syncFlags(), 0);
}

TEST(OvCommandAction, WithoutPreconditionsCanExecute)
{
    OvTestCommand command(nullptr, QStringLiteral("c"));
    EXPECT_EQ(command.preconditionCount(), 0);
    EXPECT_TRUE(command.canExecute());
}

struct PreconditionCase
{
    const char *name;
    std::vector<bool> answers;
    bool canExecute;
    int called; // how many preconditions were asked
};
OV_PRINT_ROW_NAME(PreconditionCase)

class OvCommandActionPreconditions : public ::testing::TestWithParam<PreconditionCase>
{
};

TEST_P(OvCommandActionPreconditions, StopAtFirstFailure)
{
    const PreconditionCase c = GetParam();
    OvTestCommand command(nullptr, QStringLiteral("c"));
    std::vector<int> asked;
    for (size_t i = 0; i < c.answers.size(); ++i) {
        const bool answer = c.answers[i];
        command.addPrecondition([&asked, i, answer] {
            asked.push_back(int(i));
            return answer;
        });
    }
    EXPECT_EQ(command.canExecute(), c.canExecute);
    ASSERT_EQ(int(asked.size()), c.called);
    for (int i = 0; i < c.called; ++i)
        EXPECT_EQ(asked[size_t(i)], i) << "preconditions are asked in the order added";
}

INSTANTIATE_TEST_SUITE_P(
    Table, OvCommandActionPreconditions,
    ::testing::Values(PreconditionCase{"allTrue", {true, true, true}, true, 3},
                      PreconditionCase{"middleFalse", {true, false, true}, false, 2},
                      PreconditionCase{"firstFalse", {false, true, true}, false, 1},
                      PreconditionCase{"lastFalse", {true, true, false}, false, 3},
                      PreconditionCase{"single", {true}, true, 1}),
    [](const ::testing::TestParamInfo<PreconditionCase> &info) { return std::string(info.param.name); });

TEST(OvCommandAction, CopySharesPackAndKeepsWordAndPreconditions)
{
    OvDataPack pack;
    OvTestCommand original(pack);
    original.setSyncFlags(0x03);
    bool allowed = true;
    original.addPrecondition([&allowed] { return allowed; });

    OvTestCommand copy(original);
    EXPECT_TRUE(copy.args().isSame(pack));
    EXPECT_EQ(copy.syncFlagWord(), 0x03);
    EXPECT_EQ(copy.preconditionCount(), 1);
    EXPECT_TRUE(copy.canExecute());
    allowed = false;
    EXPECT_FALSE(copy.canExecute());
}

TEST(OvCommandAction, UndoDoesNothing)
{
    struct Plain : OvCommandAction
    {
        int redone = 0;
        void redo() override { ++redone; }
        int type() const override { return 3; }
    } plain;
    plain.undo();
    EXPECT_EQ(plain.redone, 0);
}

TEST(OvCommandArray, RedoesInOrderAndUndoesInReverse)
{
    QStringList log;
    OvCommandArray array;
    array.append(OvTestCommand::make(&log, QStringLiteral("a")));
    array.append(OvTestCommand::make(&log, QStringLiteral("b")));
    array.append(OvTestCommand::make(&log, QStringLiteral("c")));
    array.append(nullptr); // ignored

    EXPECT_EQ(array.type(), -2);
    EXPECT_EQ(array.count(), 3);
    EXPECT_TRUE(array.args().isValid());
    EXPECT_TRUE(array.args().isEmpty());

    array.redo();
    EXPECT_EQ(log, QStringList({"redo:a", "redo:b", "redo:c"}));
    log.clear();
    array.undo();
    EXPECT_EQ(log, QStringList({"undo:c", "undo:b", "undo:a"}));
}

TEST(OvCommandArray, OwnPackIsNewWhateverIsPassed)
{
    OvDataPack pack;
    OvCommandArray array(pack);
    EXPECT_FALSE(array.args().isSame(pack));
}

TEST(OvCommandArray, IsSameComparesEveryCommandInPlace)
{
    auto arrayOf = [](std::initializer_list<const char *> names) {
        auto array = std::make_shared<OvCommandArray>();
        for (const char *name : names)
            array->append(OvTestCommand::make(nullptr, QString::fromLatin1(name)));
        return array;
    };
    EXPECT_TRUE(arrayOf({"a", "b"})->isSame(*arrayOf({"a", "b"})));
    EXPECT_FALSE(arrayOf({"a", "b"})->isSame(*arrayOf({"b", "a"})));
    EXPECT_FALSE(arrayOf({"a", "b"})->isSame(*arrayOf({"a"})));
    EXPECT_TRUE(arrayOf({})->isSame(*arrayOf({})));

    // Another command of type -2 with an empty text is not an array.
    OvTestCommand impostor(nullptr, QString(), -2);
    EXPECT_FALSE(arrayOf({})->isSame(impostor));
}
