// The topology switch on a fake desktop.
#include "engine/OvTopologySwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class FakeTopology : public OvDisplayTopology {
public:
    explicit FakeTopology(int* current, std::vector<int>* applied) : m_current(current), m_applied(applied) {}
    int CurrentTopology() override { return *m_current; }
    bool ApplyTopology(int topology) override
    {
        m_applied->push_back(topology);
        if (refuse)
            return false;
        *m_current = topology;
        return true;
    }
    bool refuse = false;

private:
    int* m_current;
    std::vector<int>* m_applied;
};
} // namespace

TEST(DisplayTopologySwitch, RestoreWithoutExtendChangesNothing)
{
    int current = 1;
    std::vector<int> applied;
    OvTopologySwitch sw(std::make_unique<FakeTopology>(&current, &applied));
    EXPECT_EQ(sw.ExtendMonitor(0), 0);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(current, 1);
}

TEST(DisplayTopologySwitch, ExtendWhenExtendedStillSavesTheTopology)
{
    int current = 4;
    std::vector<int> applied;
    OvTopologySwitch sw(std::make_unique<FakeTopology>(&current, &applied));
    EXPECT_EQ(sw.ExtendMonitor(1), 0);
    EXPECT_EQ(sw.SavedTopology(), 4);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(sw.ExtendMonitor(0), 0) << "the saved topology is extend: nothing to put back";
}

TEST(DisplayTopologySwitch, TwoExtendsThenRestorePutsBackTheFirstSavedTopology)
{
    int current = 2;
    std::vector<int> applied;
    OvTopologySwitch sw(std::make_unique<FakeTopology>(&current, &applied));
    EXPECT_EQ(sw.ExtendMonitor(1), 1);
    EXPECT_EQ(current, 4);
    current = 8;  // somebody changed it meanwhile
    EXPECT_EQ(sw.ExtendMonitor(1), 1);
    EXPECT_EQ(sw.ExtendMonitor(0), 1);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(applied, (std::vector<int>{4, 4, 2}));
}

TEST(DisplayTopologySwitch, RefusedOrUnreadableConfigurationGivesZero)
{
    int current = 1;
    std::vector<int> applied;
    auto backend = std::make_unique<FakeTopology>(&current, &applied);
    backend->refuse = true;
    OvTopologySwitch sw(std::move(backend));
    EXPECT_EQ(sw.ExtendMonitor(1), 0);
    current = -1;
    OvTopologySwitch unreadable(std::make_unique<FakeTopology>(&current, &applied));
    EXPECT_EQ(unreadable.ExtendMonitor(1), 0);
    EXPECT_EQ(unreadable.SavedTopology(), -1);
}
