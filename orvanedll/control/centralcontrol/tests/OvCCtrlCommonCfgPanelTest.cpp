// The common module panel as the operator drives it: naming and renaming
// groups and buttons, deleting them only after the question, the command
// editor writing into the module (inherited connections, delay, stop bits,
// ports the validator refuses, a stored port that is absent) and the test
// button sending the editor's command to a real UDP socket.
#include "CfgPanelSupport.h"

#include "control/centralcontrol/OvCCtrlCommandEditor.h"
#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"
#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlPortList.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "support/OvDialogAutoAnswer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "widgets/OvToolButton.h"

namespace CommonPanelTest {

using namespace CentralControl;
using namespace CfgPanelSupport;

class OvCCtrlCommonCfgPanelTest : public ::testing::Test
{
protected:
    void bind() { panel.setModule(module); }
    OvCCtrlCommonCfgPanelForm &f() { return panel.form(); }
    QStringList groupNames() const
    {
        QStringList names;
        for (const CmdLetPtr &group : module->rootCmdLet()->children)
            names << group->name;
        return names;
    }
    QString cell(int row, int column) { return panel.commands()->model()->item(row, column)->text(); }
    // Makes the button of row 0 of group 0 current.
    void selectFirstButton()
    {
        const QModelIndex group = panel.treeModel()->index(0, 0);
        f().treeView->setCurrentIndex(panel.treeModel()->index(0, 0, group));
    }

    QSharedPointer<OvCCtrlCommonModule> module = commonModule();
    OvCCtrlCommonCfgPanel panel;
};

TEST_F(OvCCtrlCommonCfgPanelTest, GroupsTakeTheFirstFreeNumberAndTheGroupAboveItsConnection)
{
    bind();
    for (int i = 0; i < 3; ++i)
        panel.addGroup();
    EXPECT_EQ(groupNames(), QStringList({"组1", "组2", "组3"}));
    panel.treeModel()->item(1)->setText(QStringLiteral("灯光"));
    module->rootCmdLet()->children.at(2)->connectionType = st_CommonCmdLet::Com;
    panel.addGroup();
    EXPECT_EQ(groupNames(), QStringList({"组1", "灯光", "组3", "组2"}));
    EXPECT_EQ(module->rootCmdLet()->children.at(3)->connectionType, int(st_CommonCmdLet::Com));
    EXPECT_EQ(panel.treeModel()->rowCount(), 4);
}

TEST_F(OvCCtrlCommonCfgPanelTest, RenamesAreCutToSixCharactersWithoutLineBreaks)
{
    addButton(*module, {});
    bind();
    const struct
    {
        QString typed, kept;
    } cases[] = {
        {"一二三四五六七八九", "一二三四五六"},
        {"ab\ncd\r\nef", "abcdef"},
        {"", "abcdef"},
        {"\n", "abcdef"},
    };
    QStandardItem *button = panel.treeModel()->item(0)->child(0);
    for (const auto &c : cases) {
        button->setText(c.typed);
        EXPECT_EQ(button->text(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(module->rootCmdLet()->children.at(0)->children.at(0)->name, c.kept);
    }
}

TEST_F(OvCCtrlCommonCfgPanelTest, ButtonsGoAfterTheCurrentButtonOrAtTheEndOfTheGroup)
{
    addButton(*module, {});
    bind();
    f().treeView->setCurrentIndex(panel.treeModel()->index(0, 0));
    panel.addButton();
    selectFirstButton();
    panel.addButton();
    QStringList names;
    for (const CmdLetPtr &button : module->rootCmdLet()->children.at(0)->children)
        names << button->name;
    EXPECT_EQ(names, QStringList({"按钮1", "按钮3", "按钮2"}));
    EXPECT_EQ(panel.treeModel()->item(0)->child(1)->text(), QStringLiteral("按钮3"));
}

TEST_F(OvCCtrlCommonCfgPanelTest, DeletingAGroupAsksAndTakesItsButtonsAndCommands)
{
    addButton(*module, {command("开灯", 1)});
    bind();
    f().treeView->setCurrentIndex(panel.treeModel()->index(0, 0));
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("否"));
    panel.deleteTreeItem();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(module->rootCmdLet()->children.size(), 1) << "No keeps the group";
    answers.clickButton(QStringLiteral("是"));
    panel.deleteTreeItem();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_TRUE(module->rootCmdLet()->children.isEmpty());
    EXPECT_EQ(panel.treeModel()->rowCount(), 0);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvCCtrlCommonCfgPanelTest, ANewCommandTakesTheConnectionOfTheLastRealCommand)
{
    st_CommonCmdLet serial = command("串口", st_CommonCmdLet::Com, st_CommonCmdLet::Text);
    serial.baudRate = 9600;
    serial.com = QStringLiteral("COM4");
    serial.commandText = QStringLiteral("PWR ON");
    serial.delayTime = 300;
    serial.comStopBit = 3;
    st_CommonCmdLet pause = command("延时", st_CommonCmdLet::Udp, st_CommonCmdLet::DelayEntry);
    const CmdLetPtr button = addButton(*module, {serial, pause});
    bind();
    selectFirstButton();
    panel.commands()->addCommand();
    ASSERT_EQ(button->children.size(), 3);
    const st_CommonCmdLet &made = *button->children.at(2);
    EXPECT_EQ(made.name, QStringLiteral("命令1"));
    EXPECT_EQ(made.connectionType, int(st_CommonCmdLet::Com));
    EXPECT_EQ(made.baudRate, 9600);
    EXPECT_EQ(made.com, QStringLiteral("COM4"));
    EXPECT_EQ(made.comStopBit, 3);
    EXPECT_EQ(made.commandSendType, int(st_CommonCmdLet::Text));
    EXPECT_TRUE(made.commandText.isEmpty());
    EXPECT_EQ(made.delayTime, 0);
    EXPECT_EQ(panel.commands()->currentRow(), 2);
    EXPECT_FALSE(f().btn_cmdTest->isHidden());
    EXPECT_FALSE(f().frame_comDataSet->isHidden());
}

TEST_F(OvCCtrlCommonCfgPanelTest, TheEditorWritesDelayStopBitsAndOnlyPortsInRange)
{
    st_CommonCmdLet udp = command("投影", st_CommonCmdLet::Udp);
    udp.address = QStringLiteral("10.0.0.5");
    udp.port = 4000;
    const CmdLetPtr button = addButton(*module, {udp});
    bind();
    selectFirstButton();
    panel.show();
    const st_CommonCmdLet &stored = *button->children.at(0);
    const struct
    {
        QString delay, shown;
        int kept;
    } delays[] = {{"50", "0050", 50}, {"1500", "1500", 1500}, {"0", "0000", 0}};
    for (const auto &d : delays) {
        typeAndFinish(f().lineEdit_delay, d.delay);
        EXPECT_EQ(cell(0, OvCCtrlCommandEditor::DelayColumn), d.shown);
        EXPECT_EQ(stored.delayTime, d.kept);
    }
    for (const QString &refused : {QStringLiteral("70000"), QStringLiteral("0"), QStringLiteral("")}) {
        typeAndFinish(f().lineEdit_port, refused);
        EXPECT_EQ(stored.port, 4000) << refused.toStdString();
    }
    typeAndFinish(f().lineEdit_port, QStringLiteral("65535"));
    EXPECT_EQ(stored.port, 65535);
    typeAndFinish(f().lineEdit_cmdName, QString());
    EXPECT_EQ(f().lineEdit_cmdName->text(), QStringLiteral("投影")) << "an empty name takes the old one back";
    f().rbtn_tcp->click();
    EXPECT_TRUE(f().btn_cmdTest->isHidden());
    EXPECT_EQ(stored.connectionType, int(st_CommonCmdLet::Tcp));
    EXPECT_EQ(stored.port, 65535) << "the shown port is taken";
    f().rbtn_udp->click();
    EXPECT_FALSE(f().btn_cmdTest->isHidden());
    f().rbtn_com->click();
    f().cmb_stopBit->setCurrentText(QStringLiteral("1.5"));
    EXPECT_EQ(stored.comStopBit, 3);
    f().rbtn_string->click();
    EXPECT_EQ(stored.commandSendType, int(st_CommonCmdLet::Text));
    EXPECT_EQ(cell(0, OvCCtrlCommandEditor::TypeColumn), QStringLiteral("字符串"));
    f().cmb_stopBit->setCurrentText(QStringLiteral("2"));
    selectFirstButton();
    panel.showCommands(button);
    EXPECT_EQ(f().cmb_stopBit->currentText(), QStringLiteral("2"));
    button->children.at(0)->comStopBit = 3;
    panel.showCommands(button);
    EXPECT_EQ(f().cmb_stopBit->currentText(), QStringLiteral("1.5"));
}

TEST_F(OvCCtrlCommonCfgPanelTest, AStoredPortThatIsAbsentShowsAsMissingAndStays)
{
    st_CommonCmdLet serial = command("串口", st_CommonCmdLet::Com);
    serial.com = QStringLiteral("ttyNOWHERE9");
    const CmdLetPtr button = addButton(*module, {serial});
    bind();
    selectFirstButton();
    EXPECT_EQ(f().cmb_com->currentData().toString(), QStringLiteral("ttyNOWHERE9"));
    EXPECT_EQ(f().cmb_com->currentText(), OvCCtrlPortList::missingText(QStringLiteral("ttyNOWHERE9")));
    f().rbtn_udp->click();
    f().rbtn_com->click();
    EXPECT_EQ(button->children.at(0)->com, QStringLiteral("ttyNOWHERE9")) << "choosing COM again keeps the port";
    EXPECT_EQ(OvCentralControlManager::instance()->sendCommand(panel.commands()->requestFromEditor()), false);
}

TEST_F(OvCCtrlCommonCfgPanelTest, TheLayoutSettingsAreKeptInRange)
{
    const struct
    {
        int stored, orientation, shown, kept;
    } cases[] = {{0, 1, 1, 1}, {4, 2, 4, 4}, {15, 1, 10, 10}};
    for (const auto &c : cases) {
        module = commonModule();
        module->moduleData()->lineMaxNum = c.stored;
        module->moduleData()->orientation = c.orientation;
        OvCCtrlCommonCfgPanel fresh;
        fresh.setModule(module);
        EXPECT_EQ(fresh.form().spin_perline->value(), c.shown);
        EXPECT_EQ(module->moduleData()->lineMaxNum, c.kept);
        EXPECT_EQ(fresh.form().label_perline->text(),
                  c.orientation == 2 ? QStringLiteral("每列显示") : QStringLiteral("每行显示"));
    }
}

TEST_F(OvCCtrlCommonCfgPanelTest, TheTestButtonSendsTheEditorsBytesAndSaysSo)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    OvCentralControlManager::instance()->load();
    st_CommonCmdLet udp = command("测试", st_CommonCmdLet::Udp);
    udp.address = QStringLiteral("127.0.0.1");
    udp.port = listener.localPort();
    const CmdLetPtr button = addButton(*module, {udp});
    bind();
    selectFirstButton();
    panel.show();
    f().textEdit_cmd->setPlainText(QStringLiteral("a1 B2 0c"));
    EXPECT_EQ(button->children.at(0)->commandText, QStringLiteral("a1 B2 0c"));
    f().btn_cmdTest->click();
    ASSERT_TRUE(listener.hasPendingDatagrams() || listener.waitForReadyRead(3000));
    EXPECT_EQ(listener.receiveDatagram().data().toHex(), QByteArray("a1b20c"));
    EXPECT_EQ(f().label_testResult->text(), QStringLiteral("测试发送成功"));
    f().lineEdit_port->setText(QStringLiteral("0"));
    f().btn_cmdTest->click();
    EXPECT_TRUE(f().label_testResult->text().startsWith(QStringLiteral("测试失败")));
    EXPECT_FALSE(listener.waitForReadyRead(200));
}

TEST_F(OvCCtrlCommonCfgPanelTest, CommandsMoveAndGoWithTheirRows)
{
    const CmdLetPtr button = addButton(*module, {command("一", 1), command("二", 1), command("三", 1)});
    bind();
    selectFirstButton();
    const auto names = [&button] {
        QStringList found;
        for (const CmdLetPtr &c : button->children)
            found << c->name;
        return found;
    };
    panel.commands()->moveCurrent(-1);
    EXPECT_EQ(names(), QStringList({"一", "二", "三"}));
    panel.commands()->moveCurrent(1);
    EXPECT_EQ(names(), QStringList({"二", "一", "三"}));
    EXPECT_EQ(cell(1, 0), QStringLiteral("一"));
    EXPECT_EQ(panel.commands()->currentRow(), 1);
    panel.commands()->deleteCurrent();
    EXPECT_EQ(names(), QStringList({"二", "三"}));
    EXPECT_EQ(panel.commands()->model()->rowCount(), 2);
}

} // namespace CommonPanelTest
