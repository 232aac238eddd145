// The splicer module panel: the next map ID, the map rows and their pairs,
// the two linkage buttons with their help, new commands inheriting the
// connection, the folding boxes and the splicer's own connection fields.
#include "CfgPanelSupport.h"

#include "control/centralcontrol/OvCCtrlCommandEditor.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanel.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanelForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>
#include <gtest/gtest.h>

#include "widgets/OvToolButton.h"

namespace SplicerPanelTest {

using namespace CentralControl;
using namespace CfgPanelSupport;
using Pair = OvCCtrlSplicerCfgPanel::IdPair;

class OvCCtrlSplicerCfgPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OvCCtrlSplicerModule::addDefaultCommands(module->rootCmdLet());
        // A folded box disables what it holds, as the operator sees it.
        data().enableCmd = true;
        data().enableAudioMap = true;
    }
    void bind() { panel.setModule(module); }
    OvCCtrlSplicerCfgPanelForm &f() { return panel.form(); }
    st_SplicerModuleStru &data() { return *module->splicerData(); }
    CmdLetPtr button(int index) { return module->rootCmdLet()->children.at(0)->children.at(index); }

    QSharedPointer<OvCCtrlSplicerModule> module = QSharedPointer<OvCCtrlSplicerModule>::create(QStringLiteral("拼接器"));
    OvCCtrlSplicerCfgPanel panel;
};

TEST(OvCCtrlSplicerCfgPanel, NextMapIdCountsOnTheTrailingNumber)
{
    const struct
    {
        const char *id, *next;
    } cases[] = {{"A9", "A10"},       {"in07", "in8"},           {"5", "6"},    {"", "1"},
                 {"AB", "AB"},        {"ABCDEFGHI9", "ABCDEFGHI9"}, {"999999999", "1000000000"},
                 {"9999999999", "9999999999"}, {"12345678901234567890123", "12345678901234567890123"}};
    for (const auto &c : cases)
        EXPECT_EQ(OvCCtrlSplicerCfgPanel::nextMapId(QString::fromUtf8(c.id)), QString::fromUtf8(c.next)) << c.id;
}

TEST_F(OvCCtrlSplicerCfgPanelTest, MapRowsFollowTheLastPairAndEditAndDeleteTheirOwn)
{
    bind();
    QTableWidget *table = f().tableWidget_AudioInput;
    for (int i = 0; i < 3; ++i)
        f().btn_inputAdd->click();
    QList<Pair> &pairs = data().audioMatrixInfo->signalSourceAudioInputMap;
    EXPECT_EQ(pairs, QList<Pair>({{"1", "1"}, {"2", "2"}, {"3", "3"}}));
    table->item(2, 1)->setText(QStringLiteral("A9"));
    table->item(2, 2)->setText(QStringLiteral("ABCDEFGHI9"));
    f().btn_inputAdd->click();
    EXPECT_EQ(pairs.last(), Pair("A10", "ABCDEFGHI9"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("A10"));
    // The middle row's own delete button.
    table->cellWidget(1, 3)->findChild<QPushButton *>()->click();
    EXPECT_EQ(pairs, QList<Pair>({{"1", "1"}, {"A9", "ABCDEFGHI9"}, {"A10", "ABCDEFGHI9"}}));
    table->item(1, 2)->setText(QStringLiteral("out4"));
    EXPECT_EQ(pairs.at(1), Pair("A9", "out4"));
    table->cellWidget(2, 3)->findChild<QPushButton *>()->click();
    EXPECT_EQ(pairs.size(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(data().audioMatrixInfo->windowAudioOutputMap.isEmpty()) << "the other map is its own";
}

TEST_F(OvCCtrlSplicerCfgPanelTest, StoredMapsShowInOrder)
{
    data().audioMatrixInfo->windowAudioOutputMap = {{"w1", "o3"}, {"w2", "o1"}};
    bind();
    QTableWidget *table = f().tableWidget_AudioOutput;
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("w2"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("o1"));
    f().btn_outputAdd->click();
    EXPECT_EQ(data().audioMatrixInfo->windowAudioOutputMap.last(), Pair("w3", "o2"));
}

TEST_F(OvCCtrlSplicerCfgPanelTest, TheLinkedActionChoosesTheButtonAndItsHelp)
{
    OvCCtrlCommonModule::newCmdLet(QStringLiteral("切音频"), st_CommonCmdLet::Command, button(0));
    OvCCtrlCommonModule::newCmdLet(QStringLiteral("音量"), st_CommonCmdLet::Command, button(1));
    OvCCtrlCommonModule::newCmdLet(QStringLiteral("音量2"), st_CommonCmdLet::Command, button(1));
    bind();
    QStandardItemModel *commands = panel.commands()->model();
    EXPECT_EQ(commands->rowCount(), 1);
    EXPECT_EQ(f().label_help->text(), QStringLiteral("请用\"#param1\"表示音频输入ID，\"#param2\"表示音频输出ID"));
    f().rbtn_setVolume->click();
    EXPECT_EQ(commands->rowCount(), 2);
    EXPECT_EQ(commands->item(1)->text(), QStringLiteral("音量2"));
    EXPECT_EQ(f().label_help->text(), QStringLiteral("请用\"#param1\"表示音频输出ID，\"#param2\"表示目标音量"));
    f().rbtn_switchAudio->click();
    EXPECT_EQ(commands->rowCount(), 1);
    EXPECT_EQ(commands->item(0)->text(), QStringLiteral("切音频"));
}

TEST_F(OvCCtrlSplicerCfgPanelTest, ANewCommandTakesTheEarlierConnectionAndTheNextName)
{
    const CmdLetPtr first = OvCCtrlCommonModule::newCmdLet(QStringLiteral("命令1"), st_CommonCmdLet::Command, button(0));
    first->address = QStringLiteral("192.168.0.10");
    first->port = 5000;
    first->commandSendType = st_CommonCmdLet::Text;
    first->commandText = QStringLiteral("SW #param1 #param2");
    bind();
    panel.show();
    f().btn_AddCommand->click();
    ASSERT_EQ(button(0)->children.size(), 2);
    const st_CommonCmdLet &made = *button(0)->children.at(1);
    EXPECT_EQ(made.name, QStringLiteral("命令2"));
    EXPECT_EQ(made.connectionType, int(st_CommonCmdLet::Udp));
    EXPECT_EQ(made.address, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(made.port, 5000);
    EXPECT_EQ(made.commandSendType, int(st_CommonCmdLet::Text));
    EXPECT_TRUE(made.commandText.isEmpty());
    EXPECT_TRUE(f().btn_cmdTest->isHidden()) << "linkage commands hold placeholders";
    f().rbtn_tcp->click();
    EXPECT_EQ(made.connectionType, int(st_CommonCmdLet::Tcp));
    EXPECT_EQ(made.port, 5000);
}

TEST_F(OvCCtrlSplicerCfgPanelTest, TheFoldingBoxesSwitchTheirFlagsAndKeepTheCommands)
{
    data().enableAudioMap = false;
    OvCCtrlCommonModule::newCmdLet(QStringLiteral("切"), st_CommonCmdLet::Command, button(0));
    bind();
    EXPECT_TRUE(f().groupBox_2->isChecked());
    EXPECT_EQ(f().groupBox_2->minimumHeight(), 448);
    EXPECT_FALSE(f().groupBox->isChecked());
    EXPECT_EQ(f().groupBox->maximumHeight(), 18);
    f().groupBox_2->setChecked(false);
    emit f().groupBox_2->clicked(false);
    EXPECT_FALSE(data().enableCmd);
    EXPECT_EQ(f().groupBox_2->maximumHeight(), 18);
    EXPECT_EQ(button(0)->children.size(), 1);
    emit f().groupBox->clicked(true);
    EXPECT_TRUE(data().enableAudioMap);
    EXPECT_EQ(f().groupBox->minimumHeight(), 305);
}

TEST_F(OvCCtrlSplicerCfgPanelTest, TheSplicerConnectionIsWrittenAtOnce)
{
    data().connectionType = st_CommonCmdLet::Com;
    data().com = QStringLiteral("ttyGONE3");
    data().baudRate = 14400;
    bind();
    panel.show();
    EXPECT_EQ(f().stackedWidget_splicer->currentWidget(), f().page_splicerCom);
    EXPECT_EQ(f().cmb_splicerCom->currentData().toString(), QStringLiteral("ttyGONE3"));
    EXPECT_EQ(f().cmb_splicerBaudRate->currentIndex(), 0);
    EXPECT_EQ(data().baudRate, 14400) << "kept until one is picked";
    f().cmb_splicerBaudRate->setCurrentText(QStringLiteral("9600"));
    EXPECT_EQ(data().baudRate, 9600);
    f().rbtn_splicerUdp->click();
    EXPECT_EQ(data().connectionType, int(st_CommonCmdLet::Udp));
    typeAndFinish(f().lineEdit_splicerAddress, QStringLiteral("192.168.1.20"));
    typeAndFinish(f().lineEdit_splicerPort, QStringLiteral("70000"));
    EXPECT_EQ(data().port, 56000) << "a port out of range is not taken";
    typeAndFinish(f().lineEdit_splicerPort, QStringLiteral("6000"));
    EXPECT_EQ(data().address, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(data().port, 6000);
    f().rbtn_splicerTcp->click();
    EXPECT_EQ(data().connectionType, int(st_CommonCmdLet::Tcp));
}

} // namespace SplicerPanelTest
