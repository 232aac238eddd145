// The media manager's answers to the bus and its pre-plan bookkeeping: a
// removed pre-plan hands its clones its own clone source, the switch length
// setting reaches the default pre-plans only, the used marks are cleared
// outside the temporary library, and the panel's selections are kept.
#include "LibraryTestItems.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches.
namespace MediaManagerMessagesCases {

using namespace LibraryTest;

namespace {

struct MediaManagerMessagesTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *temporary = nullptr;

    void SetUp() override
    {
        cues = addGroup(QStringLiteral("预案"), OvMediaLibraryManager::prePlansGroupType);
        temporary = addGroup(QStringLiteral("tmp"), OvMediaLibraryManager::temporaryGroupType);
    }

    OvMediaGroup *addGroup(const QString &name, int type)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        manager.root()->addChild(group, -1, false);
        return group;
    }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QString &name, OvMediaGroup *group,
                                                   OvPrePlanMediaItem *source = nullptr)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), name, group, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(group, item));
        if (source) {
            EXPECT_TRUE(item->setCloneSource(source));
        }
        return item;
    }
};

} // namespace

TEST_F(MediaManagerMessagesTest, ARemovedPrePlansClonesTakeItsOwnCloneSource)
{
    auto root = addPrePlan(QStringLiteral("A"), cues);
    auto middle = addPrePlan(QStringLiteral("A-1"), temporary, root.get());
    auto first = addPrePlan(QStringLiteral("A-1-1"), temporary, middle.get());
    auto second = addPrePlan(QStringLiteral("A-1-2"), temporary, middle.get());
    manager.setRealPrePlan(middle.get());

    ASSERT_TRUE(manager.removeItem(middle.get()));
    EXPECT_EQ(manager.realPrePlan(), nullptr);
    EXPECT_EQ(first->cloneSource(), root.get());
    EXPECT_EQ(second->cloneSource(), root.get());
    EXPECT_EQ(first->prePlanRecord()->cloneFrom, root->guid());
    EXPECT_EQ(middle->cloneSource(), nullptr);
    EXPECT_TRUE(middle->subPrePlans().isEmpty());
    EXPECT_EQ(root->subPrePlans(), (QList<OvPrePlanMediaItem *>{first.get(), second.get()}));

    // The chain's first pre-plan has no source to hand on.
    ASSERT_TRUE(manager.removeItem(root.get()));
    EXPECT_EQ(first->cloneSource(), nullptr);
    EXPECT_EQ(second->cloneSource(), nullptr);
    EXPECT_EQ(second->prePlanRecord()->cloneFrom, QStringLiteral("{nullptr_guid}"));
}

TEST_F(MediaManagerMessagesTest, TheSwitchLengthSettingReachesTheDefaultPrePlansOnly)
{
    auto library = addPrePlan(QStringLiteral("A"), cues);
    auto standing = addPrePlan(QStringLiteral("default"), temporary);
    auto clone = addPrePlan(QStringLiteral("A-1"), temporary, library.get());
    for (OvPrePlanMediaItem *prePlan : {library.get(), standing.get(), clone.get()}) {
        prePlan->setInDuration(100);
        prePlan->setOutDuration(200);
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 750);
    // Other keys change nothing.
    OvMsgEngine::instance()->sendMessage(OvLibraryMessage::SettingsChanged, QStringList{QStringLiteral("Volume")}, false);
    EXPECT_EQ(standing->inDuration(), 100);

    OvMsgEngine::instance()->sendMessage(OvLibraryMessage::SettingsChanged,
                                         QStringList{QStringLiteral("Volume"), QStringLiteral("SwitchEffLen")}, false);
    EXPECT_EQ(standing->inDuration(), 750);
    EXPECT_EQ(standing->prePlanRecord()->outDuration, 750);
    EXPECT_EQ(clone->inDuration(), 100);
    EXPECT_EQ(library->inDuration(), 100);
    EXPECT_EQ(library->prePlanRecord()->outDuration, 200);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SwitchEffLen"));
}

TEST_F(MediaManagerMessagesTest, UsedMarksAreClearedOutsideTheTemporaryLibrary)
{
    auto library = addPrePlan(QStringLiteral("A"), cues);
    auto idle = addPrePlan(QStringLiteral("B"), cues);
    auto standing = addPrePlan(QStringLiteral("default"), temporary);
    library->setUsed(true);
    standing->setUsed(true);
    QSignalSpy libraryChanged(library.get(), &OvPrePlanMediaItem::usedChanged);
    QSignalSpy idleChanged(idle.get(), &OvPrePlanMediaItem::usedChanged);

    manager.clearPrePlanUsedMarks();
    EXPECT_FALSE(library->isUsed());
    EXPECT_FALSE(idle->isUsed());
    EXPECT_TRUE(standing->isUsed());
    EXPECT_EQ(libraryChanged.count(), 1);
    EXPECT_EQ(idleChanged.count(), 0);
}

TEST_F(MediaManagerMessagesTest, ThePanelsSelectionsAreKeptWhileTheirLibraryLives)
{
    EXPECT_EQ(manager.currentLibrary(), nullptr);
    EXPECT_EQ(manager.selectedIndex(), -1);
    OvMediaGroup *media = addGroup(QStringLiteral("素材"), 1);
    manager.setCurrentLibrary(media);
    manager.setSelectedIndex(3);
    EXPECT_EQ(manager.currentLibrary(), media);
    EXPECT_EQ(manager.selectedIndex(), 3);
    ASSERT_TRUE(manager.removeNodeTree(media));
    EXPECT_EQ(manager.currentLibrary(), nullptr);
}

} // namespace MediaManagerMessagesCases
