// The start times a station proposes at a lock-step point: two frames ahead
// for stations in step (the proposal peers hear), the next frame boundary
// for a station whose point waits for no peer, and none on a control end or
// without a network core.
#include "commands/GlobalCtrlIds.h"
#include "commands/OvLockStepTime.h"

#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"

#include "command/OvStationNetwork.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The player clock's frame boundaries, a thousand and the count of frames.
class FrameCountingLoader : public OvVideoPlayerLoader
{
public:
    qint64 queryRenderStat(quint16 count) override { return 1000 + count; }
};

class StationNetwork : public OvCMD::OvStationNetwork
{
public:
    StationNetwork(bool core, int role) : m_core(core), m_role(role) {}
    bool hasCore() const override { return m_core; }
    int localRole() const override { return m_role; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override {}

private:
    bool m_core;
    int m_role;
};

struct LockStepTimeTest : ::testing::Test
{
    void SetUp() override { OvVideoPlayerLoader::install(&loader); }
    void TearDown() override
    {
        OvCMD::OvStationNetwork::install(previous);
        OvVideoPlayerLoader::install(nullptr);
    }
    void useNetwork(bool core, int role)
    {
        network = std::make_unique<StationNetwork>(core, role);
        OvCMD::OvStationNetwork *replaced = OvCMD::OvStationNetwork::install(network.get());
        if (!previousTaken) {
            previous = replaced;
            previousTaken = true;
        }
    }
    FrameCountingLoader loader;
    std::unique_ptr<StationNetwork> network;
    OvCMD::OvStationNetwork *previous = nullptr;
    bool previousTaken = false;
};

} // namespace

TEST_F(LockStepTimeTest, AStationOnItsOwnStartsAtTheNextFrameAndProposesTwoAheadToPeers)
{
    useNetwork(true, 2);
    OvNetPointer pointer(QStringLiteral("lock-step time test"));
    ASSERT_FALSE(pointer.isActive()) << "no frame lock-step is set up here";
    EXPECT_EQ(OvLockStepTime::agree(pointer, 1, 100), 1000);
    EXPECT_EQ(OvLockStepTime::frameTimeAhead(), 1002);
}

TEST_F(LockStepTimeTest, AControlEndOrAStationWithoutCoreAgreesOnNoTime)
{
    struct Case
    {
        bool core;
        int role;
    };
    for (const Case &c : {Case{true, CmdImpl::GlobalCtrl::ControlEndRole}, Case{false, 2}}) {
        useNetwork(c.core, c.role);
        OvNetPointer pointer(QStringLiteral("lock-step time test"));
        EXPECT_EQ(OvLockStepTime::agree(pointer, 1, 100), 0) << c.core << " " << c.role;
        EXPECT_EQ(OvLockStepTime::frameTimeAhead(), 0) << c.core << " " << c.role;
    }
}
