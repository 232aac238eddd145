#include "process/OvLogindPower.h"
#include "process/OvPowerControl.h"

#include <gtest/gtest.h>

namespace {

class FakePower : public OvPowerControl
{
public:
    Permission canPowerOff() override { return Permission::Denied; }
    Permission canReboot() override { return Permission::Denied; }
    bool powerOff(QString*) override { return false; }
    bool reboot(QString*) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString&, const QString&, QString*) override { return nullptr; }
};

} // namespace

TEST(OvPowerControl, ReplacementIsUsedUntilReset)
{
    OvPowerControl* real = OvPowerControl::system();
    FakePower fake;
    OvPowerControl::setSystem(&fake);
    EXPECT_EQ(OvPowerControl::system(), &fake);
    OvPowerControl::setSystem(nullptr);
    EXPECT_EQ(OvPowerControl::system(), real);
}

TEST(OvLogindPower, AnswersMapToPermissions)
{
    using P = OvPowerControl::Permission;
    EXPECT_EQ(OvLogindPower::permissionFromAnswer("yes"), P::Allowed);
    EXPECT_EQ(OvLogindPower::permissionFromAnswer("challenge"), P::NeedsConsent);
    EXPECT_EQ(OvLogindPower::permissionFromAnswer("no"), P::Denied);
    EXPECT_EQ(OvLogindPower::permissionFromAnswer("na"), P::NotAvailable);
    EXPECT_EQ(OvLogindPower::permissionFromAnswer(""), P::NotAvailable);
}

TEST(OvLogindPower, QuestionsAndKeepAwakeNeverFailHard)
{
    // Only harmless calls: asking, and holding an inhibitor for a moment.
    OvLogindPower logind;
    const OvPowerControl::Permission permission = logind.canPowerOff();
    EXPECT_FALSE(OvPowerControl::permissionText(permission).isEmpty());
    QString error;
    auto awake = logind.keepAwake("OvProcessTest", "test", &error);
    EXPECT_TRUE(awake || !error.isEmpty());
}
