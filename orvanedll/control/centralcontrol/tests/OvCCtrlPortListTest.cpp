// The panels' COM lists follow serial ports that come and go, through the
// COM device manager, and keep the port a command names when it is absent,
// marked as missing. The manager is started once per process, so the case
// runs in a child of its own.
#include "CfgPanelSupport.h"

#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"
#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlPortList.h"
#include "control/devices/OvComDevManager.h"
#include "shell/OvUSBDeviceManger.h"
#include "support/OvChildCaseRun.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace PortListTest {

using namespace CentralControl;

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void plug(OvUSBDeviceManger &ports, const char *name, bool present)
{
    ports.handleDeviceEvent({OvDeviceEvent::SerialPort, QString::fromLatin1(name), present});
    QCoreApplication::processEvents();
}

TEST(OvCCtrlPortList, TheListsFollowPortsThatComeAndGo)
{
    const OvChildCaseResult child = runChildCases(QStringLiteral("PortListChild.*"), QProcessEnvironment());
    EXPECT_TRUE(child.passed) << qPrintable(child.output);
}

TEST(PortListChild, DISABLED_PortsComeAndGoAndTheStoredOneStays)
{
    OvUSBDeviceManger ports([] { return QStringList{QStringLiteral("ttyHOT0")}; }, false);
    OvComDevManager::instance()->start(&ports);
    const auto module = CfgPanelSupport::commonModule();
    CentralControl::st_CommonCmdLet serial = CfgPanelSupport::command("串口", st_CommonCmdLet::Com);
    serial.com = QStringLiteral("ttyHOT1");
    const CmdLetPtr button = CfgPanelSupport::addButton(*module, {serial});
    OvCCtrlCommonCfgPanel panel;
    panel.setModule(module);
    panel.form().treeView->setCurrentIndex(panel.treeModel()->index(0, 0, panel.treeModel()->index(0, 0)));
    QComboBox *box = panel.form().cmb_com;
    EXPECT_EQ(entries(box), QStringList({"ttyHOT0", OvCCtrlPortList::missingText("ttyHOT1")}));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("ttyHOT1"));

    plug(ports, "ttyHOT1", true);
    plug(ports, "ttyHOT2", true);
    EXPECT_EQ(entries(box), QStringList({"ttyHOT0", "ttyHOT1", "ttyHOT2"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("ttyHOT1")) << "the command's port, now present";
    plug(ports, "ttyHOT2", false);
    plug(ports, "ttyHOT1", false);
    EXPECT_EQ(entries(box), QStringList({"ttyHOT0", OvCCtrlPortList::missingText("ttyHOT1")}));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("ttyHOT1"));
    EXPECT_EQ(button->children.at(0)->com, QStringLiteral("ttyHOT1")) << "nothing written back";
}

} // namespace PortListTest
