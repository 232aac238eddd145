// The stage manager in front of the host's stage registry: nothing without
// a registry, the fixed stages once prepared, stages made, found, filtered,
// made current and deleted through it, and registries replaced.
#include "StageTestSupport.h"

#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "programs/OvStages.h"

#include "OvHostStageRegistry.h"

#include "safeobject/OvGuid.h"

#include <QPointer>

namespace {

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// Counts the registries that went.
class CountedRegistry : public OvHostStageRegistry
{
public:
    explicit CountedRegistry(int *gone) : OvHostStageRegistry(makeStage), m_gone(gone) {}
    ~CountedRegistry() override { ++*m_gone; }

private:
    int *m_gone;
};

struct StageManagerTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        manager()->setImplementation({});
    }
    void TearDown() override { manager()->setImplementation({}); }
    static OvStageManager *manager() { return OvStageManager::instance(); }
};

QStringList fixedIds()
{
    return {OvStageItem::realOutputGuid, OvStageItem::preeditGuid, OvStageItem::w6RealGuid,
            OvStageItem::w6PreviewGuid};
}

} // namespace

TEST_F(StageManagerTest, WithoutARegistryEverythingAnswersNothing)
{
    bool called = false;
    manager()->prepareStages();
    EXPECT_EQ(manager()->stage(OvStageItem::realOutputGuid), nullptr);
    EXPECT_TRUE(manager()->stages([&called](OvStageItem *) { return called = true; }).isEmpty());
    EXPECT_FALSE(called);
    EXPECT_EQ(manager()->createStage(createGuid(), QStringLiteral("x")), nullptr);
    EXPECT_EQ(manager()->currentStage(), nullptr);
    EXPECT_EQ(manager()->invokeImplementation6(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(OvStages::shared()->stage(OvStageItem::realOutputGuid), nullptr);
}

TEST_F(StageManagerTest, InstallingTheRegistryMakesTheFourFixedStagesOnce)
{
    OvSetStageRegistry(new OvHostStageRegistry(makeStage));
    QList<OvStageItem *> fixed;
    for (const QString &id : fixedIds()) {
        OvStageItem *stage = manager()->stage(id);
        ASSERT_NE(stage, nullptr) << qPrintable(id);
        EXPECT_EQ(stage->guid(), id);
        EXPECT_NE(stage->background(), nullptr);
        fixed << stage;
    }
    // A project opening prepares again: the same stages stay.
    OvMsgEngine::instance()->sendSignal(1151, false);
    manager()->prepareStages();
    EXPECT_EQ(manager()->stages({}), fixed);
    // The programs reach them through their seam.
    EXPECT_EQ(OvStages::shared()->stage(OvStageItem::preeditGuid), fixed.at(1));
    // A closed project keeps them but ends the current choice.
    manager()->setCurrentStage(fixed.at(0));
    OvMsgEngine::instance()->sendSignal(1160, false);
    EXPECT_EQ(manager()->currentStage(), nullptr);
    EXPECT_EQ(manager()->stage(OvStageItem::realOutputGuid), fixed.at(0));
}

TEST_F(StageManagerTest, StagesAreMadeFilteredMadeCurrentAndDeleted)
{
    manager()->setImplementation(QSharedPointer<IStageRegistry>(new OvHostStageRegistry(makeStage)));
    const QString leftId = QStringLiteral("{83CC08A9-509C-445C-930E-8DF667B1C625}");
    QPointer<OvStageItem> left = manager()->createStage(leftId, QStringLiteral("Monitor_Left"));
    QPointer<OvStageItem> right = manager()->createStage(createGuid(), QStringLiteral("Monitor_Right"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->name(), QStringLiteral("Monitor_Left"));
    EXPECT_EQ(left->background()->name(), QStringLiteral("Monitor_Left#BackgroundCanvas"));
    EXPECT_EQ(manager()->stage(leftId), left.data());

    int calls = 0;
    const QList<OvStageItem *> named = manager()->stages([&calls](OvStageItem *stage) {
        ++calls;
        return stage->name().startsWith(QLatin1String("Monitor"));
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(named, (QList<OvStageItem *>{left.data(), right.data()}));

    manager()->setCurrentStage(left);
    EXPECT_EQ(manager()->currentStage(), left.data());
    manager()->removeStage(leftId);
    EXPECT_TRUE(left.isNull());
    EXPECT_EQ(manager()->currentStage(), nullptr);
    manager()->removeStage(right.data());
    EXPECT_TRUE(right.isNull());
    EXPECT_TRUE(manager()->stages({}).isEmpty());
}

TEST_F(StageManagerTest, ASecondRegistryDestroysTheFirstAndItsStages)
{
    int gone = 0;
    manager()->setImplementation(QSharedPointer<IStageRegistry>(new CountedRegistry(&gone)));
    QPointer<OvStageItem> made = manager()->createStage(createGuid(), QStringLiteral("Old"));
    manager()->setImplementation(QSharedPointer<IStageRegistry>(new CountedRegistry(&gone)));
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(made.isNull());
    manager()->setImplementation({});
    EXPECT_EQ(gone, 2);
}
