// Firing pre-plans: the facade asked to open them on the current stage, their
// own shortcuts (unique, no auto-repeat) and the KV call keys Alt+1..Alt+3
// (taken from their owners, freed when the owner is gone).
#include "LibraryTestItems.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvStageItem.h"
#include "shell/OvShortCutHandler.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvUserOperations.h"

#include "support/OvBusRecorder.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

struct RecordingFacade : OvUserOperations
{
    void openPreplan(const QString &prePlan, const QString &stage, int fade, int stationFlag) override
    {
        opened << QStringList{prePlan, stage, QString::number(fade), QString::number(stationFlag)};
    }
    QList<QStringList> opened;
};

struct PrePlanKeysTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *cues = nullptr;
    RecordingFacade facade;
    QWidget window;

    void SetUp() override
    {
        cues = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        manager.root()->addChild(cues, -1, false);
        OvUserOperations::install(&facade);
        OvShortCutManager::instance()->setContextSource([] { return OvShortCutManager::Context{}; });
        OvShortCutManager::instance()->setReceiver(&window);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    }
    void TearDown() override { OvUserOperations::install(nullptr); }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QString &name, int createType = PPCT_PrePlan)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), name, cues, createType);
        EXPECT_TRUE(manager.addItem(cues, item));
        return item;
    }

    QStringList openedOnPreedit(const OvPrePlanMediaItem &prePlan) const
    {
        return {prePlan.guid(), OvStageItem::preeditGuid, QStringLiteral("1"), QStringLiteral("0")};
    }
};

} // namespace

TEST_F(PrePlanKeysTest, TheCurrentStageFollowsRealMode)
{
    auto cue = addPrePlan(QStringLiteral("预案1"));
    cue->openOnCurrentStage();
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    cue->openOnCurrentStage();
    EXPECT_FALSE(OvPrePlanMediaItem::openOnStage(cue.get(), QString(), 1, 0));
    ASSERT_EQ(facade.opened.size(), 2);
    EXPECT_EQ(facade.opened[0], openedOnPreedit(*cue));
    EXPECT_EQ(facade.opened[1][1], OvStageItem::realOutputGuid);
}

TEST_F(PrePlanKeysTest, BindingAKeyFreesTheOldOneAndTakesItFromItsOwner)
{
    auto first = addPrePlan(QStringLiteral("主KV1"), PPCT_MainKV);
    auto second = addPrePlan(QStringLiteral("主KV2"), PPCT_MainKV);
    first->setKvShortcut(0);
    second->setKvShortcut(1);
    QSignalSpy secondChanged(second.get(), &OvPrePlanMediaItem::kvShortCutChangedSignal);
    OvBusRecorder bus{OvLibraryMessage::KvKeysChanged};

    first->setKvShortcut(1);
    EXPECT_EQ(first->kvShortcut(), 1);
    EXPECT_EQ(second->kvShortcut(), -1);
    EXPECT_EQ(secondChanged.count(), 1);
    EXPECT_EQ(OvPrePlanMediaItem::kvOwner(QStringLiteral("Alt+1")), nullptr);
    EXPECT_EQ(OvPrePlanMediaItem::kvOwner(QStringLiteral("Alt+2")), first.get());
    EXPECT_TRUE(waitFor([&bus] { return bus.ids.size() == 1; })) << "posted once";

    // Unbinding an item without a key changes nothing but is still announced.
    QSignalSpy secondAgain(second.get(), &OvPrePlanMediaItem::kvShortCutChangedSignal);
    second->setKvShortcut(-1);
    EXPECT_EQ(secondAgain.count(), 0);
    EXPECT_TRUE(waitFor([&bus] { return bus.ids.size() == 2; }));
}

TEST_F(PrePlanKeysTest, APressedKeyFiresItsLiveOwnerAndFreesADeadOne)
{
    auto kv = addPrePlan(QStringLiteral("主KV1"), PPCT_MainKV);
    kv->setKvShortcut(2);
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Alt+3"),
                                                         OvShortCutManager::Activation::Internal));
    ASSERT_EQ(facade.opened.size(), 1);
    EXPECT_EQ(facade.opened[0], openedOnPreedit(*kv));

    auto doomed = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), "gone", nullptr, PPCT_MainKV);
    doomed->setKvShortcut(2);
    doomed.reset();
    OvPrePlanMediaItem::fireKvKey(QStringLiteral("Alt+3"));
    EXPECT_EQ(facade.opened.size(), 1);
    EXPECT_TRUE(OvPrePlanMediaItem::kvBindings().contains(QStringLiteral("Alt+3")));
    EXPECT_EQ(OvPrePlanMediaItem::kvBindings().value(QStringLiteral("Alt+3")), nullptr);
}

TEST_F(PrePlanKeysTest, KeyTextsAndIndicesMatchOnlyForTheThreeKeys)
{
    EXPECT_EQ(OvPrePlanMediaItem::kvKeyIndex(QStringLiteral("Alt+2")), 1);
    EXPECT_EQ(OvPrePlanMediaItem::kvKeyIndex(QStringLiteral("Alt+4")), -1);
    EXPECT_EQ(OvPrePlanMediaItem::kvKeyText(2), QStringLiteral("Alt+3"));
    EXPECT_EQ(OvPrePlanMediaItem::kvKeyText(-1), QString());
    EXPECT_EQ(OvPrePlanMediaItem::kvKeyText(3), QString());
}

TEST_F(PrePlanKeysTest, ANewKvTakesTheLastFreeKeyOrNoneWhenAllAreOwned)
{
    auto one = addPrePlan(QStringLiteral("主KV1"), PPCT_MainKV);
    auto two = addPrePlan(QStringLiteral("主KV2"), PPCT_MainKV);
    auto three = addPrePlan(QStringLiteral("主KV3"), PPCT_MainKV);
    one->setKvShortcut(0);
    two->setKvShortcut(1);
    three->setKvShortcut(2);
    auto late = addPrePlan(QStringLiteral("主KV4"), PPCT_MainKV);
    late->takeFreeKvKeys();
    EXPECT_EQ(late->kvShortcut(), -1);

    one->setKvShortcut(-1);
    three->setKvShortcut(-1);
    late->takeFreeKvKeys();
    EXPECT_EQ(late->kvShortcut(), 2);
    EXPECT_EQ(OvPrePlanMediaItem::kvOwner(QStringLiteral("Alt+1")), nullptr) << "moved on to the last free key";
    EXPECT_EQ(two->kvShortcut(), 1);
}

TEST_F(PrePlanKeysTest, OwnShortcutsFireOncePerPressAndStayUnique)
{
    auto first = addPrePlan(QStringLiteral("开场"));
    auto second = addPrePlan(QStringLiteral("闭幕"));
    QSignalSpy changed(first.get(), &OvPrePlanMediaItem::shortCutChangedSignal);
    ASSERT_TRUE(first->bindShortcut(QStringLiteral("Ctrl+F7"), false));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(first->shortcut(), QStringLiteral("Ctrl+F7"));

    OvShortCutHandler *handler = OvShortCutManager::instance()->handler();
    ASSERT_NE(handler, nullptr);
    bool found = false;
    for (const OvShortCutEntryPtr &entry : handler->entries()) {
        if (entry->shortcut && entry->shortcut->key() == QKeySequence(QStringLiteral("Ctrl+F7"))) {
            found = true;
            EXPECT_FALSE(entry->shortcut->autoRepeat()) << "holding the key must not fire the cue again";
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(OvShortCutManager::instance()->activate(first->guid(), OvShortCutManager::Activation::Internal));
    ASSERT_EQ(facade.opened.size(), 1);
    EXPECT_EQ(facade.opened[0], openedOnPreedit(*first));

    ASSERT_TRUE(second->bindShortcut(QStringLiteral("F9"), false));
    EXPECT_FALSE(second->bindShortcut(QStringLiteral("Ctrl+F7"), false));
    EXPECT_EQ(second->shortcut(), QStringLiteral("F9")) << "a refused binding keeps the old one";
    EXPECT_EQ(second->shortcutHolder(QStringLiteral("Ctrl+F7")), QStringLiteral("开场"));

    ASSERT_TRUE(first->bindShortcut(QString(), false));
    EXPECT_TRUE(second->bindShortcut(QStringLiteral("Ctrl+F7"), false)) << "a cleared sequence is free again";
    first.reset();  // gone without a shortcut: the other one's stays
    EXPECT_TRUE(OvShortCutManager::instance()->isKeyRegistered(QKeySequence(QStringLiteral("Ctrl+F7"))));
}
