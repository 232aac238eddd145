// The small widgets of the output editor (the list entry with its delete
// and visibility buttons, the custom split body) and the editor's form: its
// object names, ranges, validators and initial state.
#include "MonitorEditFixture.h"

#include "displays/OvMonitorCustomSplitWidget.h"
#include "kit/OvOrderListWidget.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace MonitorTest;

TEST(OvMonitorLabelTest, AScreenEntryHasNoVisibilityButton)
{
    OvMonitorLabel screen(nullptr, true);
    OvMonitorLabel output(nullptr, false);
    EXPECT_TRUE(screen.visibilityButton()->isHidden());
    EXPECT_FALSE(output.visibilityButton()->isHidden());
    EXPECT_EQ(screen.deleteButton()->toolTip(), QStringLiteral("删除屏幕"));
    EXPECT_EQ(output.deleteButton()->toolTip(), QStringLiteral("删除显示口"));
    EXPECT_EQ(output.indent(), 25);
    output.resize(144, 32);
    output.show();
    EXPECT_EQ(output.deleteButton()->geometry(), QRect(114, 8, 14, 14));
    EXPECT_EQ(output.visibilityButton()->geometry(), QRect(9, 8, 16, 16));
    QSignalSpy deletes(&screen, &OvMonitorLabel::deleteSignal);
    screen.deleteButton()->click();
    EXPECT_EQ(deletes.count(), 1);
}

TEST(OvMonitorLabelTest, TheVisibilityButtonWritesTheEditedCopyOnly)
{
    OvMonitorLabel label(nullptr, false);
    QSharedPointer<st_MonitorEditItem> record(new st_MonitorEditItem);
    label.itemRecord = record;
    QSignalSpy changes(&label, &OvMonitorLabel::enabledChangedSignal);

    label.setVisibleState(true);
    EXPECT_TRUE(label.visibilityButton()->isChecked());
    EXPECT_FALSE(record->info.bClosed);
    EXPECT_EQ(changes.count(), 0) << "showing the state emits nothing";
    record->info.bClosed = true;
    label.setVisibleState(true);
    EXPECT_TRUE(record->info.bClosed) << "nor writes the record";

    label.visibilityButton()->click();   // unchecks
    EXPECT_TRUE(record->info.bClosed);
    EXPECT_EQ(label.visibilityButton()->toolTip(), QStringLiteral("显示口不可视"));
    label.visibilityButton()->click();
    EXPECT_FALSE(record->info.bClosed);
    EXPECT_EQ(label.visibilityButton()->toolTip(), QStringLiteral("显示口可视"));
    EXPECT_EQ(changes.count(), 2);

    record.reset();
    label.visibilityButton()->click();
    EXPECT_EQ(changes.count(), 2) << "a released record changes nothing";
}

TEST(OvMonitorCustomSplitWidgetTest, CountsRunFromOneToNinetyNine)
{
    OvMonitorCustomSplitWidget split;
    EXPECT_EQ(split.objectName(), QStringLiteral("OvMonitorCustomSplitWidget"));
    EXPECT_EQ(split.size(), QSize(321, 97));
    EXPECT_EQ(split.rows(), 1);
    EXPECT_EQ(split.columns(), 1);
    EXPECT_EQ(split.label->text(), QStringLiteral("行:"));
    EXPECT_EQ(split.label_2->text(), QStringLiteral("列:"));
    EXPECT_EQ(split.label_3->text(), QStringLiteral("屏幕过多会影响渲染性能"));
    split.spinBox_row->setValue(0);
    split.spinBox_col->setValue(100);
    EXPECT_EQ(split.rows(), 1);
    EXPECT_EQ(split.columns(), 99);
}

TEST_F(MonitorEditTest, TheFormHoldsItsNamedControlsWithTheirRanges)
{
    open(false);
    struct Range
    {
        const char *name;
        int minimum, maximum;
    };
    const Range ranges[] = {
        {"spinBox_left_x", 0, 49920}, {"spinBox_left_y", 0, 27904},   {"spinBox_left_w", 0, 49920},
        {"spinBox_left_h", 0, 27904}, {"spin_right_x", -49920, 49920}, {"spin_right_y", -27904, 27904},
        {"spin_right_w", 0, 49920},   {"spin_right_h", 0, 27904},      {"spin_p1_x", -49920, 49920},
        {"spin_p4_y", -27904, 27904}, {"spin_right_angle", 0, 359},
    };
    for (const Range &r : ranges) {
        auto *box = editor->findChild<QSpinBox *>(QLatin1String(r.name));
        ASSERT_NE(box, nullptr) << r.name;
        EXPECT_EQ(box->minimum(), r.minimum) << r.name;
        EXPECT_EQ(box->maximum(), r.maximum) << r.name;
    }
    for (const char *name : {"frame_control", "frame_3", "frame_4", "frame_msMapEdit", "frame_screenEffect",
                             "frame_leftPanel", "frame_rightPanel", "frame_msMapEditName", "frame_10", "frame_Correct",
                             "frame_MergeFile", "frame_rotate", "frame_pos", "frame_size", "frame_info", "frame_8"})
        EXPECT_NE(editor->findChild<QFrame *>(QLatin1String(name)), nullptr) << name;
    for (const char *name : {"btnAddMonitor", "btnAddScreen", "btnMoveUp", "btnMoveDown", "chkLocal", "btnFind",
                             "btnW2Setting", "chk_physical", "btnRestoreSpecial", "pBtnResetAngle", "pBtnResize",
                             "pBtnRestoreFromLeft"})
        EXPECT_NE(editor->findChild<OvUILIB::OvToolButton *>(QLatin1String(name)), nullptr) << name;
    EXPECT_NE(editor->findChild<OvUILIB::OvOrderListWidget *>(QStringLiteral("listWidget_screen")), nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("OvMonitorEditWidget"));
    int w = 0, h = 0;
    editor->getFixedSize(w, h);
    // 1322 x 619 where the screen has room for it and the frame around it.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(QSize(w, h), QSize(std::min(1322, room.width() - 80), std::min(619, room.height() - 160)));

    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_EQ(ui.groupBox->title(), QStringLiteral("  显示口与屏映射关系编辑  "));
    EXPECT_EQ(ui.groupBox_2->title(), QStringLiteral("  屏实际布局编辑  "));
    EXPECT_EQ(ui.label_21->text(), QStringLiteral("拼接模式："));
    ASSERT_EQ(ui.comboBox_SplicingMode->count(), 8);
    EXPECT_EQ(ui.comboBox_SplicingMode->itemText(7), QStringLiteral("4x1"));
    EXPECT_EQ(ui.cmb_Correct->count(), 5);
    EXPECT_EQ(ui.cmb_Correct->itemData(0).toInt(), 0);
    EXPECT_EQ(ui.specialStacked->currentWidget(), ui.page_2);
    EXPECT_EQ(ui.comboBox_output->count(), 0);
    EXPECT_TRUE(ui.edit_MergeFile->isReadOnly());
}

TEST_F(MonitorEditTest, TheFormStartsWithItsHiddenAndDisabledSets)
{
    open(false);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui.btnW2Setting, ui.label_21, ui.comboBox_SplicingMode, ui.frame_msMap_Display, ui.frame_msMap_rotate,
             ui.label_rotate, ui.lineEdit_rotate, ui.btnRestoreSpecial, ui.btn_Correct, ui.frame_MergeFile})
        EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());
    EXPECT_FALSE(ui.frame_Correct->isHidden()) << "the kind box offers more than one kind";
    for (QWidget *idle : std::initializer_list<QWidget *>{ui.frame_10, ui.lineEdit_name, ui.chkLocal, ui.frame_rightPanel})
        EXPECT_FALSE(idle->isEnabled()) << qPrintable(idle->objectName());
    EXPECT_FALSE(ui.scrollArea->verticalScrollBar()->isEnabled());
}

TEST_F(MonitorEditTest, TheNameAndAddressFieldsRefuseWhatCannotBeRight)
{
    open(false);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    ui.lineEdit_name->setEnabled(true);
    QTest::keyClicks(ui.lineEdit_name, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(ui.lineEdit_name->text(), QStringLiteral("ABCDEFGHIJKLMNO")) << "a sixteenth character is refused";
    EXPECT_EQ(ui.lineEdit_name->toolTip(), QStringLiteral("显示口设备名称最多为15个字符"));

    struct Case
    {
        const char *text;
        QValidator::State state;
    };
    const Case cases[] = {
        {"192.168.1.20", QValidator::Acceptable}, {"192.168.1", QValidator::Intermediate}, {"a", QValidator::Invalid},
        {"1.2.3.4.5", QValidator::Invalid},       {"256", QValidator::Invalid},             {"10.0.0.255", QValidator::Acceptable},
    };
    for (const Case &c : cases) {
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        EXPECT_EQ(ui.lineEdit_ip->validator()->validate(text, position), c.state) << c.text;
    }
}
