// Program-file effect commands on files placed on the real stage: an effect
// pack added once per type into the file's one "Effects" child, disabled by
// its own enable sub-command when the pack says so, the messages sent at
// once or posted, a modify of a type the file lacks, and the list forms of
// the commands built from a pack only.
#include "support/OvEffectPack.h"
#include "CoreProgramFixture.h"

#include "commands/ProgramFileAddEffectEx.h"
#include "commands/ProgramFileEnableEffect.h"
#include "commands/ProgramFileLineEditEffect.h"
#include "commands/ProgramFileModifyEffectEx.h"
#include "commands/ProgramFileRemoveEffect.h"

#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandManager.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

using namespace CommandsTest;

namespace {

using EffectsTest = TwoClipTest;
namespace FX = CmdImpl::ProgramFile;

using OvTest::effectPack;

OvRenderEffectObj *effectOf(OvProgramFileItem *file, int type)
{
    return file->renderRect() ? file->renderRect()->renderEffectObj(type) : nullptr;
}

QVariant paramOf(OvRenderEffectObj *effect, const QString &name)
{
    for (const RenderEffectParam &param : effect->getParams())
        if (param.name == name)
            return param.value;
    return {};
}

constexpr int Border = 10;
constexpr int Shadow = 27;
constexpr int Marquee = 28;

} // namespace

TEST_F(EffectsTest, AnEffectPackIsAddedOncePerTypeIntoTheFilesOneEffectsChild)
{
    OvProgramFileItem *file = files[0];
    ASSERT_EQ(file->pack().child(QStringLiteral("Effects")).childCount(), 0) << "the file starts without effects";
    OvBusRecorder bus({1296, 1298});
    const OvDataPack border = effectPack(Border, true, {{QStringLiteral("border"), 0.25}});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), border)).executed);
    EXPECT_EQ(bus.ids, QList<int>{1296}) << "the add is announced before the redo returns";
    OvRenderEffectObj *added = effectOf(file, Border);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->getEffectEnabled());
    EXPECT_DOUBLE_EQ(paramOf(added, QStringLiteral("border")).toDouble(), 0.25);
    EXPECT_FALSE(paramOf(added, QStringLiteral("lineEdit")).isValid()) << "lineEdit is no parameter of an add";

    // The same type again adds nothing and says nothing (the first add's
    // enable is posted: it arrives first).
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{1296, 1298}));
    bus.ids.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), border)).executed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bus.ids.isEmpty());

    const OvDataPack shadow = effectPack(Shadow, true, {});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), shadow)).executed);
    const OvDataPack effects = file->pack().child(QStringLiteral("Effects"));
    ASSERT_GE(effects.indexInParent(), 0);
    ASSERT_EQ(effects.childCount(), 2) << "one child for both effects";
    EXPECT_EQ(effects.childAt(0).value(QStringLiteral("type")).toInt(), Border);
    EXPECT_TRUE(effects.childAt(1).isSame(shadow)) << "the file keeps the very pack the command was given";
}

TEST_F(EffectsTest, APackThatSaysDisabledAddsTheEffectThenDisablesIt)
{
    OvBusRecorder bus({1296, 1298});
    ASSERT_TRUE(
        OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(files[0]->guid(), effectPack(Border, false, {})))
            .executed);
    EXPECT_EQ(bus.ids, QList<int>{1296}) << "the disable is posted";
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{1296, 1298}));
    ASSERT_NE(effectOf(files[0], Border), nullptr);
    EXPECT_FALSE(effectOf(files[0], Border)->getEffectEnabled());
}

TEST_F(EffectsTest, EnableLineEditAndRemovePostTheirMessagesAfterTheRedo)
{
    ASSERT_TRUE(
        OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(files[0]->guid(), effectPack(Border, true, {})))
            .executed);
    OvBusRecorder bus({1296, 1297, 1298});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::EnableEffect>(files[0]->guid(), Border, false)).executed);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::LineEditEffect>(files[0]->guid(), Border, true)).executed);
    EXPECT_FALSE(effectOf(files[0], Border)->getEffectEnabled());
    EXPECT_TRUE(effectOf(files[0], Border)->getEffectLineEdit());
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::RemoveEffect>(files[0]->guid(), Border)).executed);
    EXPECT_EQ(effectOf(files[0], Border), nullptr);
    EXPECT_TRUE(bus.ids.isEmpty()) << "nothing arrives before the redos returned";
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{1298, 1298, 1297}));
}

TEST_F(EffectsTest, ModifyingATypeTheFileDoesNotHoldDropsTheParametersButStillPostsTheChange)
{
    OvBusRecorder bus({1298});
    const OvDataPack modified = effectPack(Marquee, true, {{QStringLiteral("borderwidth"), 50}});
    ASSERT_TRUE(
        OvCMD::executeCommand(std::make_shared<FX::ModifyEffectEx>(files[0]->guid(), QVariant(), modified)).executed);
    EXPECT_EQ(effectOf(files[0], Marquee), nullptr) << "a modify adds nothing";
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, QList<int>{1298});
}

// A slider step relays the effect's whole list: the station network gets
// the very pack the modify runs from, shared and not copied, whichever way
// the command was built, and a peer rebuilding it from those bytes sets the
// same value.
TEST_F(EffectsTest, AModifyGoesToThePeersInThePackItRunsFrom)
{
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(
                                          files[0]->guid(), effectPack(Border, true, {{QStringLiteral("border"), 0.25}})))
                    .executed);
    OvRecordingStationNetwork network;
    network.coreLoaded = true;
    const OvDataPack modified = effectPack(Border, true, {{QStringLiteral("border"), 0.5}});
    const FX::ModifyEffectEx written(files[0]->guid(), QVariant(), modified);
    const struct
    {
        const char *form;
        OvCMD::CommandPtr command;
    } forms[] = {
        {"from its fields", std::make_shared<FX::ModifyEffectEx>(files[0]->guid(), QVariant(), modified)},
        {"from a pack", OvCMD::createCommand(FX::ModifyEffectEx::typeId, written.args().clone())},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.form);
        ASSERT_TRUE(form.command);
        network.sent.clear();
        ASSERT_TRUE(OvCMD::executeCommand(form.command).executed);
        ASSERT_EQ(network.sent.size(), 1u);
        const OvDataPack sent = network.sent.front().pack;
        EXPECT_TRUE(sent.isSame(form.command->args())) << "shared, not copied";
        EXPECT_EQ(sent.firstChild().value(QStringLiteral("border")).toDouble(), 0.5);
        EXPECT_EQ(paramOf(effectOf(files[0], Border), QStringLiteral("border")).toDouble(), 0.5);

        const OvDataPack back = effectPack(Border, true, {{QStringLiteral("border"), 0.25}});
        ASSERT_TRUE(
            OvCMD::executeCommand(std::make_shared<FX::ModifyEffectEx>(files[0]->guid(), QVariant(), back)).executed);
        const OvCMD::CommandPtr received =
            OvCMD::createCommand(FX::ModifyEffectEx::typeId, OvDataPack::fromByteArray(OvDataPack::toByteArray(sent)));
        ASSERT_TRUE(received);
        EXPECT_TRUE(OvCMD::executeRemoteCommand(received));
        EXPECT_EQ(paramOf(effectOf(files[0], Border), QStringLiteral("border")).toDouble(), 0.5) << "the peer's value";
    }
}

TEST_F(EffectsTest, APeersPackWithoutItsEffectIsRefused)
{
    FX::AddEffectEx sent(files[0]->guid(), effectPack(Border, true, {}));
    OvDataPack pack = sent.args().clone();
    pack.clearChildren();
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(FX::AddEffectEx::typeId, pack);
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(OvCMD::executeCommand(rebuilt).executed);
    EXPECT_EQ(effectOf(files[0], Border), nullptr);

    // Rebuilt whole, it adds the effect from the copy the peers receive.
    const OvCMD::CommandPtr whole = OvCMD::createCommand(FX::AddEffectEx::typeId, sent.args().clone());
    ASSERT_TRUE(whole && OvCMD::executeCommand(whole).executed);
    EXPECT_NE(effectOf(files[0], Border), nullptr);
}

TEST_F(EffectsTest, TheListFormsOfAddAndModifyCarryNamedParameters)
{
    OvContentArgWriter writer;
    writer.text(files[0]->guid()).integer(Shadow).tupleList({{QStringLiteral("gram"), 4}, {QStringLiteral("distance"), 2}});
    const OvCMD::CommandPtr add = OvCMD::createCommand(518, writer.pack());
    ASSERT_TRUE(add && OvCMD::executeCommand(add).executed);
    OvRenderEffectObj *shadow = effectOf(files[0], Shadow);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(paramOf(shadow, QStringLiteral("gram")).toInt(), 4);
    EXPECT_EQ(paramOf(shadow, QStringLiteral("distance")).toInt(), 2);
}

TEST_F(EffectsTest, TheEffectCommandsChangeTheSavedPackAndOnlyRemovingTakesItOut)
{
    OvProgramFileItem *file = files[0];
    const OvDataPack border = effectPack(Border, true, {{QStringLiteral("border"), 0.25}}, false);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), border)).executed);
    const OvDataPack saved = file->pack().child(QStringLiteral("Effects")).childAt(0);
    ASSERT_TRUE(saved.isSame(border));

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::EnableEffect>(file->guid(), Border, false)).executed);
    const OvDataPack changed = effectPack(Border, true, {{QStringLiteral("color_g"), 0.5}}, false);
    ASSERT_TRUE(
        OvCMD::executeCommand(std::make_shared<FX::ModifyEffectEx>(file->guid(), QVariant(), changed)).executed);
    EXPECT_FALSE(saved.value(QStringLiteral("enable")).toBool()) << "the enable command reaches the saved pack";
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("color_g")).toDouble(), 0.5) << "so does the modify";
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("border")).toDouble(), 0.25) << "a value not given stays";
    EXPECT_EQ(saved.value(QStringLiteral("name")).toString(), QStringLiteral("Border")) << "the core's name";

    // Tearing the rectangle down keeps the saved effect; removing it does not.
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::RemoveEffect>(file->guid(), Border)).executed);
    EXPECT_EQ(file->pack().child(QStringLiteral("Effects")).childCount(), 0);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), border)).executed);
    const OvDataPack last = effectPack(Border, true, {{QStringLiteral("color_b"), 0.75}}, false);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::ModifyEffectEx>(file->guid(), QVariant(), last)).executed);
    file->removeRect();
    const OvDataPack kept = file->pack().child(QStringLiteral("Effects"));
    ASSERT_EQ(kept.childCount(), 1);
    EXPECT_DOUBLE_EQ(kept.childAt(0).value(QStringLiteral("color_b")).toDouble(), 0.75) << "with its last values";
}
