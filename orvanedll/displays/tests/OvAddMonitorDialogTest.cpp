// The add-output dialog over the editor: the graphics outputs of this
// machine with the ports the editor's outputs are bound to, the size that
// follows the chosen row, name checks, and the record written on Ok.
#include "MonitorEditFixture.h"

#include "displays/OvAddMonitorDialog.h"
#include "displays/OvMonitorEditStations.h"
#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvShellExtensions.h"
#include "support/OvDialogAutoAnswer.h"
#include "screen/OvScreenDetector.h"
#include "widgets/OvToolButton.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace MonitorTest;


struct AddMonitorDialogTest : MonitorEditTest
{
    void SetUp() override
    {
        MonitorEditTest::SetUp();
        registry->useDisplays({display(0, 0, 1920, 1080, QStringLiteral("EDID-A")),
                               display(1920, 0, 1280, 720, QStringLiteral("EDID-B")),
                               display(3200, 0, 3840, 2160, QStringLiteral("EDID-C"))});
    }
    void TearDown() override
    {
        dialog.reset();
        OvMonitorEditStations::install(nullptr);
        MonitorEditTest::TearDown();
    }
    OvAddMonitorDialog *openDialog()
    {
        if (!editor)
            open();
        dialog = std::make_unique<OvAddMonitorDialog>(editor->nextMonitorName(), 49920, 27904);
        dialog->setParam(editor.get());
        return dialog.get();
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < dialog->outputList->count(); ++i)
            texts.append(dialog->outputList->item(i)->text());
        return texts;
    }
    std::unique_ptr<OvAddMonitorDialog> dialog;
};

TEST_F(AddMonitorDialogTest, TheLocalOutputsAreListedWithTheBoundPortMarked)
{
    st_MonitorInfoStru bound = record(QStringLiteral("Bound"), rect(0, 0, 1280, 720));
    bound.guid = QStringLiteral("{bound}");
    bound.iBindPort = 1;
    manager()->addMonitor(bound);
    openDialog();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("无"), QStringLiteral("1,1920*1080,主屏,不推荐"),
                                   QStringLiteral("2,1280*720-已绑定"), QStringLiteral("3,3840*2160")}));
    EXPECT_EQ(dialog->outputList->currentRow(), 0);
    EXPECT_EQ(dialog->outputList->item(0)->data(Qt::UserRole).toInt(), -1);
    EXPECT_EQ(dialog->outputList->item(2)->data(Qt::UserRole).toInt(), -1);

    dialog->outputList->setCurrentRow(3);
    EXPECT_EQ(dialog->widthEdit->text(), QStringLiteral("3840"));
    EXPECT_EQ(dialog->heightEdit->text(), QStringLiteral("2160"));
    st_MonitorInfoStru added;
    added.address = QStringLiteral("kept?");
    dialog->getParam(&added);
    EXPECT_EQ(added.iBindPort, 2);
    EXPECT_EQ(added.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(added.sysrect, QRect(3200, 0, 3840, 2160));
    EXPECT_EQ(added.outputrect, QRect(0, 0, 3840, 2160));
    EXPECT_EQ(added.edid, QStringLiteral("EDID-C"));
    EXPECT_EQ(added.name, QStringLiteral("Monitor1"));
    EXPECT_FLOAT_EQ(added.width, 3840);
}

TEST_F(AddMonitorDialogTest, TheNoneRowGivesNoPortAndTheDefaultSize)
{
    openDialog();
    dialog->outputList->setCurrentRow(1);
    dialog->outputList->setCurrentRow(0);
    st_MonitorInfoStru added;
    added.sysrect = QRect(1, 2, 3, 4);
    dialog->getParam(&added);
    EXPECT_EQ(added.iBindPort, -1);
    EXPECT_EQ(added.iW2Output, -1);
    EXPECT_FLOAT_EQ(added.width, 1920);
    EXPECT_FLOAT_EQ(added.height, 1080);
    EXPECT_EQ(added.sysrect, QRect(1, 2, 3, 4)) << "no port leaves the desktop rectangle";
    EXPECT_FALSE(dialog->findButton->isEnabled()) << "no station network to search";
    // In local mode the address is this machine's, whatever the field holds.
    dialog->displayIpEdit->setText(QStringLiteral("10.0.0.9"));
    dialog->getParam(&added);
    EXPECT_EQ(added.address, QStringLiteral("127.0.0.1"));
}

TEST_F(AddMonitorDialogTest, TheSizeFieldsStartAtFullHdAndStayInRange)
{
    openDialog();
    EXPECT_EQ(dialog->widthEdit->text(), QStringLiteral("1920"));
    EXPECT_EQ(dialog->heightEdit->text(), QStringLiteral("1080"));
    EXPECT_EQ(dialog->widthEdit->toolTip(), QStringLiteral("最大宽度为：49920"));
    dialog->widthEdit->clear();
    QTest::keyClicks(dialog->widthEdit, QStringLiteral("49921"));
    EXPECT_EQ(dialog->widthEdit->text(), QStringLiteral("4992"));
    dialog->heightEdit->clear();
    QTest::keyClicks(dialog->heightEdit, QStringLiteral("-"));
    QTest::keyClick(dialog->heightEdit, Qt::Key_Return);
    EXPECT_EQ(dialog->heightEdit->text(), QStringLiteral("0"));
}

TEST_F(AddMonitorDialogTest, AChangeOfTheSystemsScreensRebuildsTheList)
{
    openDialog();
    dialog->outputList->setCurrentRow(2);
    registry->useDisplays({display(0, 0, 1920, 1080)});
    emit OvScreenDetector::instance()->screenCountChanged(1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("无"), QStringLiteral("1,1920*1080,主屏,不推荐")}));
    EXPECT_EQ(dialog->outputList->currentRow(), 0) << "a rebuild makes the none row current again";
}

TEST_F(AddMonitorDialogTest, RemoteModeListsTheMachinesOutputsOrOnlyNone)
{
    KnownStations stations;
    st_MonitorInfoStru far = record(QStringLiteral("Far"), rect(0, 0, 2560, 1440));
    far.sysrect = QRect(0, 0, 2560, 1440);
    far.edid = QStringLiteral("EDID-FAR");
    stations.remote = {far};
    stations.nodes = {{QStringLiteral("10.0.0.5:abc"), QStringLiteral("10.0.0.5"), QStringLiteral("Hall PC"), 16, {}}};
    OvMonitorEditStations::install(&stations);
    openDialog();
    dialog->localButton->click();
    EXPECT_FALSE(dialog->localButton->isChecked());
    EXPECT_FALSE(dialog->displayIpEdit->isHidden());
    dialog->displayIpEdit->setText(QStringLiteral("10.0.0.7"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("无")});
    dialog->displayIpEdit->setText(QStringLiteral("10.0.0.5"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("无"), QStringLiteral("1,2560*1440,主屏,不推荐")}));
    dialog->outputList->setCurrentRow(1);
    st_MonitorInfoStru added;
    dialog->getParam(&added);
    EXPECT_EQ(added.address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(added.userName, QStringLiteral("Hall PC"));
    EXPECT_EQ(added.edid, QStringLiteral("EDID-FAR"));
    EXPECT_EQ(added.outputrect, QRect(0, 0, 2560, 1440));
    dialog->localButton->click();
    EXPECT_TRUE(dialog->displayIpEdit->isHidden());
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(AddMonitorDialogTest, AnEmptyOrTakenNameIsReplacedByTheNextFreeOne)
{
    addOutput(QStringLiteral("Monitor1"), rect(0, 0, 1920, 1080));
    openDialog();
    OvDialogAutoAnswer answers;
    QString shownText;
    answers.run([&shownText](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("显示口")))
                shownText = label->text();
        box->close();
    });
    dialog->nameEdit->setText(QStringLiteral("Monitor1"));
    dialog->onNameEditFinished();
    EXPECT_EQ(shownText, QStringLiteral("显示口名称重复"));
    EXPECT_EQ(dialog->nameEdit->text(), QStringLiteral("Monitor2"));
    answers.run([&shownText](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("显示口")))
                shownText = label->text();
        box->close();
    });
    dialog->nameEdit->clear();
    dialog->onNameEditFinished();
    EXPECT_EQ(shownText, QStringLiteral("显示口名称不能为空"));
    EXPECT_EQ(dialog->nameEdit->text(), QStringLiteral("Monitor2"));
    EXPECT_EQ(answers.timedOut(), 0);
    dialog->nameEdit->setText(QStringLiteral(" Monitor1"));
    dialog->onNameEditFinished();
    EXPECT_EQ(dialog->nameEdit->text(), QStringLiteral(" Monitor1")) << "names are taken as typed";
}

TEST_F(AddMonitorDialogTest, DiscoveryKeepsDisplayEndsAndTheMastersThatServeUs)
{
    KnownStations stations;
    stations.self = {QStringLiteral("10.0.0.2:me"), QStringLiteral("10.0.0.2"), QStringLiteral("Me"), 1, {}};
    stations.nodes = {
        {QStringLiteral("10.0.0.5:abc"), QStringLiteral("10.0.0.5"), QStringLiteral("Display"), 16, {}},
        {QStringLiteral("10.0.0.6:m1"), QStringLiteral("10.0.0.6"), QStringLiteral("Ours"), 2, QStringLiteral("10.0.0.2;10.0.0.3")},
        {QStringLiteral("10.0.0.7:m2"), QStringLiteral("10.0.0.7"), QStringLiteral("Theirs"), 2, QStringLiteral("10.0.0.9")},
        {QStringLiteral("10.0.0.8:s"), QStringLiteral("10.0.0.8"), QStringLiteral("Slave"), 4, {}},
    };
    OvMonitorEditStations::install(&stations);
    EXPECT_FALSE(stations.leavesOut(QStringLiteral("10.0.0.5:abc")));
    EXPECT_FALSE(stations.leavesOut(QStringLiteral("10.0.0.6:m1")));
    EXPECT_TRUE(stations.leavesOut(QStringLiteral("10.0.0.7:m2")));
    EXPECT_TRUE(stations.leavesOut(QStringLiteral("10.0.0.8:s")));
    stations.role = 4;
    EXPECT_TRUE(stations.leavesOut(QStringLiteral("10.0.0.6:m1"))) << "only a control end keeps its master";
    stations.role = 1;

    // The shell's device selection answers with the chosen key: only the address is kept.
    QStringList offered;
    OvShellExtensions::shared().registerContent(QStringLiteral("OvDeviceSelectionWidget"), [&offered](QWidget *parent) {
        struct Selection : OvDialogContentBase
        {
            using OvDialogContentBase::OvDialogContentBase;
            QStringList *offered = nullptr;
            void setParam(void *param) override { *offered = *static_cast<QStringList *>(param); }
            void getParam(void *result) override { *static_cast<QStringList *>(result) = QStringList{QStringLiteral("10.0.0.5:abc")}; }
        };
        auto *body = new Selection(parent);
        body->offered = &offered;
        return body;
    });
    openDialog();
    dialog->localButton->click();
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("确认"));
    dialog->find();
    OvShellExtensions::shared().unregisterContent(QStringLiteral("OvDeviceSelectionWidget"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("10.0.0.5:abc"), QStringLiteral("10.0.0.6:m1")}));
    EXPECT_EQ(dialog->displayIpEdit->text(), QStringLiteral("10.0.0.5"));

    OvMonitorEditStations::install(nullptr);
    dialog->displayIpEdit->setText(QStringLiteral("1.1.1.1"));
    dialog->find();
    EXPECT_EQ(dialog->displayIpEdit->text(), QStringLiteral("1.1.1.1")) << "no station core: nothing happens";
}

TEST_F(AddMonitorDialogTest, AnOpenDialogDoesNotHoldUpTheSessionEndOfAnUnattendedMachine)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Unattended"), true);
    openDialog();
    OvFrameDialog frame(QStringLiteral("添加显示口"), dialog.release(), OvFrameDialog::Ok | OvFrameDialog::Cancel, nullptr);
    frame.show();
    OvSessionEndGuard guard(OvConfiger::instance());
    EXPECT_TRUE(guard.prepareSessionEnd());
    OvConfiger::instance()->setConfigValue(QStringLiteral("Unattended"), false);
}
