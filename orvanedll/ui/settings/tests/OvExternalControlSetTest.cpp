// The external-control page of the settings dialog: what it shows of the
// loaded map, that only what the operator changed comes back (a stored
// number out of its box's range is not written back on its own), and the
// red notes on an interface or sender text that is no address.
#include "ui/settings/OvGlobalExternalControlSet.h"

#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <tuple>

#include "OvSettingsTestSupport.h"
#include <gtest/gtest.h>

namespace ExternalControlSetTest {
using SettingsTest::child;

const QVariantMap stored{{"OSCInEnable", false}, {"OSCInPort", 8000}, {"DMXEnable", true}, {"DMXNet", 3},
                         {"DMXSubNet", 2}, {"DMXUniverse", 1}, {"ExternalControlBindAddress", QString()},
                         {"ExternalControlAllowedSenders", QStringList{"10.0.0.5", "10.0.0.6"}}};

TEST(OvExternalControlSetTest, ItShowsTheLoadedSettingsAndGivesBackOnlyWhatChanged)
{
    OvGlobalExternalControlSet page;
    page.loadParam(stored);
    EXPECT_EQ(child<QSpinBox>(&page, "spinBox_oscPort")->value(), 8000);
    EXPECT_FALSE(child<QSpinBox>(&page, "spinBox_oscPort")->isEnabled()) << "the port follows its switch";
    EXPECT_EQ(child<QSpinBox>(&page, "spinBox_dmxNet")->value(), 3);
    EXPECT_TRUE(child<QSpinBox>(&page, "spinBox_dmxUniverse")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&page, "lineEdit_senders")->text(), QStringLiteral("10.0.0.5;10.0.0.6"));
    QVariantMap unchanged;
    page.getParam(unchanged);
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.keys().join(',').toStdString();

    child<OvUILIB::OvToolButton>(&page, "checkBox_osc")->setChecked(true);
    EXPECT_TRUE(child<QSpinBox>(&page, "spinBox_oscPort")->isEnabled());
    child<QSpinBox>(&page, "spinBox_oscPort")->setValue(9001);
    child<QSpinBox>(&page, "spinBox_dmxSubNet")->setValue(7);
    child<QLineEdit>(&page, "lineEdit_interface")->setText(QStringLiteral(" 127.0.0.1 "));
    child<QLineEdit>(&page, "lineEdit_senders")->setText(QStringLiteral("10.0.0.5"));
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed, (QVariantMap{{"OSCInEnable", true}, {"OSCInPort", 9001}, {"DMXSubNet", 7},
                                    {"ExternalControlBindAddress", "127.0.0.1"},
                                    {"ExternalControlAllowedSenders", "10.0.0.5"}}));
}

TEST(OvExternalControlSetTest, AStoredNumberOutOfRangeIsNotWrittenBackUnlessEdited)
{
    OvGlobalExternalControlSet page;
    page.loadParam({{"OSCInPort", 70000}, {"DMXNet", 300}});
    EXPECT_EQ(child<QSpinBox>(&page, "spinBox_oscPort")->value(), 65535);
    QVariantMap none;
    page.getParam(none);
    EXPECT_TRUE(none.isEmpty()) << none.keys().join(',').toStdString();
    child<QSpinBox>(&page, "spinBox_dmxNet")->setValue(12);
    QVariantMap edited;
    page.getParam(edited);
    EXPECT_EQ(edited, (QVariantMap{{"DMXNet", 12}}));
}

TEST(OvExternalControlSetTest, AnInterfaceOrSenderThatIsNoAddressIsShownInRed)
{
    const std::tuple<const char *, bool, bool> texts[] = {
        {"", true, true},
        {"192.168.1.10", true, true},
        {"::1", true, true},
        {"10.0.0.5;10.0.0.6, 10.0.0.7", false, true},
        {"eth0", false, false},
        {"10.0.0.256", false, false},
        {"10.0.0.5;nobody", false, false},
    };
    OvGlobalExternalControlSet page;
    page.loadParam(stored);
    for (const auto &[text, asInterface, asSenders] : texts) {
        const QString value = QLatin1String(text);
        EXPECT_EQ(OvGlobalExternalControlSet::isInterfaceText(value), asInterface) << text;
        EXPECT_EQ(OvGlobalExternalControlSet::isSendersText(value), asSenders) << text;
        child<QLineEdit>(&page, "lineEdit_senders")->setText(value);
        const auto notes = page.findChildren<QLabel *>();
        const bool redShown = std::any_of(notes.begin(), notes.end(), [](QLabel *note) {
            return !note->isHidden() && note->styleSheet().contains(QLatin1String("red"));
        });
        EXPECT_EQ(redShown, !asSenders) << text;
    }
}

} // namespace ExternalControlSetTest
