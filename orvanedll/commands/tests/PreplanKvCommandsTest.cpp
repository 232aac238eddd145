// Main KVs and pre-plan keys through their commands on a real library and
// the shell's shortcut manager: a KV call key moves from its former holder
// and opens its new one when pressed, any other number takes it away, and
// every change is announced; a pre-plan's own shortcut is refused while
// another holds the sequence (told only where the command was made); a main
// KV is made of the program on output and shown outside the hidden groups.
#include "LibraryCommandsTestSupport.h"

#include "commands/PreplanAddMainKV.h"
#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanBindMainKV.h"
#include "commands/PreplanKVShortCutBind.h"

#include "library/OvLibraryMessages.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvUserOperations.h"

#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"

#include <QLabel>
#include <QWidget>

namespace PreplanKvCommandsTest {

using namespace CmdImpl::Preplan;
using LibraryCommandsTest::LibraryTest;

constexpr int kvKeysMessage = OvLibraryMessage::KvKeysChanged;

// The facade's open-pre-plan, recording what a key opened.
struct RecordingFacade : OvUserOperations
{
    void openPreplan(const QString &prePlan, const QString &stage, int, int) override { opened << prePlan + '@' + stage; }
    QStringList opened;
};

// The stages with a program on output.
struct OutputProgram : OvStages
{
    OutputProgram() { install(this); }
    ~OutputProgram() override { install(nullptr); }
    OvProgramItem *currentCanvasProgram() const override { return program; }
    OvProgramItem *program = nullptr;
};

struct KvTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        cues = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        hidden = manager.createGroup(createGuid(), QStringLiteral("工作"), 512, nullptr, -1, false, false);
        OvUserOperations::install(&facade);
        // Keys fire with a project open.
        OvShortCutManager::instance()->setContextSource([] {
            OvShortCutManager::Context context;
            context.projectPresent = true;
            return context;
        });
        OvShortCutManager::instance()->setReceiver(&window);
        settings()->setConfigValue(QStringLiteral("RealMode"), false);
    }
    void TearDown() override { OvUserOperations::install(nullptr); }
    OvPrePlanMediaItem *prePlan(const QString &name)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), name, cues, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
        return item.get();
    }
    int announcements(OvBusRecorder &bus) const
    {
        OvTest::turnEventsUntil([] { return false; }, 30);
        return bus.ids.count(kvKeysMessage);
    }

    OvMediaGroup *cues = nullptr;
    OvMediaGroup *hidden = nullptr;
    RecordingFacade facade;
    QWidget window;
};

TEST_F(KvTest, ACallKeyMovesToItsNewHolderWhichItThenOpens)
{
    OvPrePlanMediaItem *a = prePlan(QStringLiteral("A"));
    OvPrePlanMediaItem *b = prePlan(QStringLiteral("B"));
    OvBusRecorder bus{kvKeysMessage};
    ASSERT_TRUE(runAsPeer(std::make_shared<KVShortCutBind>(a, 1)));
    EXPECT_EQ(a->kvShortcut(), 1);
    ASSERT_TRUE(runAsPeer(std::make_shared<KVShortCutBind2>(b, 1)));
    EXPECT_EQ(a->kvShortcut(), -1);
    EXPECT_EQ(b->kvShortcut(), 1);
    EXPECT_EQ(announcements(bus), 2);

    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+2")));
    EXPECT_EQ(facade.opened, QStringList{b->guid() + '@' + OvStageItem::preeditGuid});
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+2")));
    EXPECT_EQ(facade.opened.last(), b->guid() + '@' + OvStageItem::realOutputGuid);
}

TEST_F(KvTest, AnyOtherNumberTakesTheKeyAwayAndEveryChangeIsAnnounced)
{
    OvPrePlanMediaItem *a = prePlan(QStringLiteral("A"));
    OvBusRecorder bus{kvKeysMessage};
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<KVShortCutBind>(a, -1)).executed);
    EXPECT_EQ(a->kvShortcut(), -1);
    EXPECT_EQ(announcements(bus), 1) << "nothing changed, still announced";
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<KVShortCutBind>(a, 2)).executed);
    EXPECT_EQ(OvPrePlanMediaItem::kvOwner(QStringLiteral("Alt+3")), a);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<KVShortCutBind>(a, 3)).executed);
    EXPECT_EQ(a->kvShortcut(), -1);
    EXPECT_EQ(OvPrePlanMediaItem::kvOwner(QStringLiteral("Alt+3")), nullptr);
    EXPECT_EQ(announcements(bus), 3);
}

TEST_F(KvTest, ATakenShortcutIsRefusedAndOnlyTheMakingStationSaysWho)
{
    OvPrePlanMediaItem *a = prePlan(QStringLiteral("A"));
    OvPrePlanMediaItem *b = prePlan(QStringLiteral("B"));
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BindMainKV>(a, QStringLiteral("Ctrl+F5"))).executed);
    EXPECT_EQ(a->shortcut(), "Ctrl+F5");

    QString told;
    OvDialogAutoAnswer answers;
    answers.setTimeout(5000);
    answers.run([&told](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            told += label->text();
        dialog->close();
    });
    auto here = std::make_shared<BindMainKV>(b, QStringLiteral("Ctrl+F5"));
    ASSERT_TRUE(OvCMD::executeCommand(here).executed);
    EXPECT_FALSE(here->bound());
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(told.contains(QStringLiteral("快捷键已被A占用!"))) << qPrintable(told);
    EXPECT_EQ(b->shortcut(), QString());

    OvDialogAutoAnswer quiet;
    quiet.setTimeout(2000);
    ASSERT_TRUE(runAsPeer(std::make_shared<BindMainKV>(b, QStringLiteral("Ctrl+F5"))));
    EXPECT_EQ(quiet.answered() + quiet.timedOut(), 0) << "a peer shows nothing";
    EXPECT_EQ(b->shortcut(), QString());
    EXPECT_EQ(a->shortcut(), "Ctrl+F5");

    ASSERT_TRUE(runAsPeer(std::make_shared<BindMainKV>(b, QString())));
    EXPECT_EQ(b->shortcut(), QString()) << "an empty text removes even no shortcut";
    ASSERT_TRUE(runAsPeer(std::make_shared<BindMainKV>(a, QString())));
    EXPECT_EQ(a->shortcut(), QString());
}

TEST_F(KvTest, AMainKvIsMadeOfTheProgramOnOutput)
{
    OutputProgram output;
    auto args = [&](OvMediaGroup *group, const QString &guid) {
        OvContentArgWriter writer;
        writer.text(QStringLiteral("主KV1")).text(guid).pointer(group).boolean(false).value(QVariant::fromValue(QPixmap()))
            .boolean(false).text(QString());
        return writer.pack();
    };
    const OvCMD::CommandPtr none = OvCMD::createCommand(AddMainKV::typeId, args(cues, createGuid()));
    ASSERT_TRUE(runAsPeer(none));
    EXPECT_EQ(OvSafeObject::castGet<OvPrePlanMediaItem>(none->args().valueText(OvDataPack::positionalKey(1))), nullptr)
        << "nothing on output, no main KV";

    OvProgramItem program(createGuid(), QStringLiteral("实时节目"));
    output.program = &program;
    OvBusRecorder bus{AddPreplanEx::showPrePlanMessage, 1601};
    const QString shownId = createGuid();
    ASSERT_TRUE(runAsPeer(OvCMD::createCommand(AddMainKV::typeId, args(cues, shownId))));
    auto *shown = OvSafeObject::castGet<OvPrePlanMediaItem>(shownId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), cues);
    EXPECT_EQ(shown->name(), "主KV1");
    EXPECT_EQ(shown->createType(), 1);
    EXPECT_EQ(shown->programPack().childCount(), 1);
    EXPECT_EQ(bus.ids, (QList<int>{1601, AddPreplanEx::showPrePlanMessage}));

    bus.ids.clear();
    const QString hiddenId = createGuid();
    ASSERT_TRUE(runAsPeer(OvCMD::createCommand(AddMainKV::typeId, args(hidden, hiddenId))));
    ASSERT_NE(OvSafeObject::castGet<OvPrePlanMediaItem>(hiddenId), nullptr);
    EXPECT_EQ(bus.ids, QList<int>{1601}) << "no 1275 for a hidden group";
}

} // namespace PreplanKvCommandsTest
