// Keeping the machine and the displays awake: one request of each per start,
// released on stop, and the system request alone where the display one is
// refused.
#include "shell/OvHibernate.h"

#include "process/OvPowerControl.h"
#include "support/OvLogCapture.h"

#include <gtest/gtest.h>

namespace {

class HoldingPower : public OvPowerControl
{
public:
    struct Hold : OvKeepAwake
    {
        explicit Hold(int &held) : held(held) { ++held; }
        ~Hold() override { --held; }
        int &held;
    };
    Permission canPowerOff() override { return Permission::Denied; }
    Permission canReboot() override { return Permission::Denied; }
    bool powerOff(QString *) override { return false; }
    bool reboot(QString *) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString &, const QString &, QString *error) override
    {
        ++systemAsks;
        if (!systemOffered) {
            *error = QStringLiteral("no logind");
            return nullptr;
        }
        return std::make_unique<Hold>(systemHeld);
    }
    std::unique_ptr<OvKeepAwake> keepDisplayAwake(const QString &, const QString &, QString *error) override
    {
        ++displayAsks;
        if (!displayOffered) {
            *error = QStringLiteral("no screen saver");
            return nullptr;
        }
        return std::make_unique<Hold>(displayHeld);
    }
    bool systemOffered = true;
    bool displayOffered = true;
    int systemAsks = 0, displayAsks = 0, systemHeld = 0, displayHeld = 0;
};

struct HibernateTest : ::testing::Test
{
    void SetUp() override { OvPowerControl::setSystem(&power); }
    void TearDown() override { OvPowerControl::setSystem(nullptr); }
    HoldingPower power;
};

} // namespace

TEST_F(HibernateTest, OneRequestOfEachPerStartAndNoneAfterStop)
{
    OvHibernate hibernate;
    hibernate.start();
    hibernate.start();
    EXPECT_EQ(power.systemAsks, 1);
    EXPECT_EQ(power.displayAsks, 1);
    EXPECT_EQ(power.systemHeld, 1);
    EXPECT_EQ(power.displayHeld, 1);
    hibernate.stop();
    EXPECT_EQ(power.systemHeld, 0);
    EXPECT_EQ(power.displayHeld, 0);
    hibernate.stop();   // stopping a stopped one does nothing
    EXPECT_FALSE(hibernate.isStarted());
    hibernate.start();  // and it can start again
    EXPECT_EQ(power.systemHeld, 1);
}

TEST_F(HibernateTest, ARefusedDisplayRequestLeavesTheSystemOneHeld)
{
    power.displayOffered = false;
    OvTest::LogCapture log;
    {
        OvHibernate hibernate;
        hibernate.start();
        EXPECT_TRUE(hibernate.isHolding());
        EXPECT_FALSE(hibernate.isHoldingDisplay());
        EXPECT_EQ(power.systemHeld, 1);
    }
    EXPECT_EQ(power.systemHeld, 0);
    EXPECT_EQ(log.linesContaining(QStringLiteral("displays may blank")).size(), 1);
}

TEST_F(HibernateTest, WhereNeitherExistsOneLineSaysSo)
{
    power.displayOffered = false;
    power.systemOffered = false;
    OvTest::LogCapture log;
    OvHibernate hibernate;
    hibernate.start();
    EXPECT_FALSE(hibernate.isHolding());
    EXPECT_EQ(log.linesContaining(QStringLiteral("may sleep")).size(), 1);
}
