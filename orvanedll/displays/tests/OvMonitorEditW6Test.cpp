// The W6 port editor on a card model read from a simulated W6 device: the
// first show, the pages filled from a port, the controls' writes into the
// edited copies, the canvas rectangles of the W6 outputs, and Apply and Ok
// running port commands (710) and Modify commands (704) through the command
// framework, checked against the device's records byte for byte.
#include "W6EditFixture.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

namespace MonitorTest {
namespace {

using Input = st_W6InputPortInfo;
using Output = st_W6OutputPortInfo;
constexpr int InputKind = OvMonitorEditWidgetW6::InputPort;
constexpr int OutputKind = OvMonitorEditWidgetW6::OutputPort;
constexpr int modifiedMessage = 1203;
constexpr int portsMessage = 1208;

TEST_F(W6EditTest, FirstShowSelectsInputCard0Port0AndOkWithoutEditsSendsNothing)
{
    OvBusRecorder bus({modifiedMessage, portsMessage});
    addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    OvMonitorEditWidgetW6 *editor = openW6(false);
    EXPECT_EQ(ui().stackedWidget->currentIndex(), 1) << "the constructor shows the input page";
    EXPECT_FALSE(editor->cardWidget(InputKind, 0)->isPortSelected(0));
    editor->show();
    ASSERT_TRUE(editor->isLoaded());
    EXPECT_TRUE(editor->cardWidget(InputKind, 0)->isPortSelected(0));
    EXPECT_EQ(ui().label_portName->text(), QStringLiteral("IN0-0"));
    EXPECT_EQ(ui().label_resoulution->text(), QStringLiteral("分辨率 1920*1080"));
    EXPECT_EQ(ui().lineEdit_ScreenName->text(), QStringLiteral("Input 0.0"));
    EXPECT_EQ(editor->currentPort(), cards()->findPort(0, 0, 0)) << "showing a port makes no copy";

    // Clicking through ports of both kinds.
    for (int card = 0; card < 5; ++card)
        for (int port = 0; port < 4; ++port) {
            clickPort(InputKind, card, port);
            EXPECT_TRUE(editor->cardWidget(InputKind, card)->isPortSelected(port));
            EXPECT_EQ(ui().label_portName->text(), card == 1 && port == 1 ? QStringLiteral("DUP")
                      : card == 4 && port == 0                    ? QStringLiteral("DUP")
                                                                  : QStringLiteral("IN%1-%2").arg(card).arg(port));
            clickPort(OutputKind, card, port);
            EXPECT_EQ(ui().stackedWidget->currentIndex(), 0);
            EXPECT_EQ(ui().label_portName_2->text(), QStringLiteral("OUT%1-%2").arg(card).arg(port));
            EXPECT_FALSE(editor->cardWidget(InputKind, card)->isPortSelected(port)) << "one port is selected";
        }
    EXPECT_TRUE(editor->inputEdits().isEmpty());
    EXPECT_TRUE(editor->outputEdits().isEmpty());
    EXPECT_TRUE(editor->movedRects().isEmpty());
    EXPECT_TRUE(editor->onOk());
    editor->getParam(nullptr);
    EXPECT_FALSE(editor->portsSent());
    EXPECT_TRUE(device->calls.isEmpty());
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(W6EditTest, PortButtonsShowTheModelsStates)
{
    openW6();
    // Input ports: 0 with a signal, 1 without; output ports: 3 on a special card.
    EXPECT_EQ(w6Editor->cardWidget(InputKind, 2)->port(0)->shownVariant(), 0);
    EXPECT_EQ(w6Editor->cardWidget(InputKind, 2)->port(3)->shownVariant(), 1);
    EXPECT_EQ(w6Editor->cardWidget(OutputKind, 1)->port(2)->shownVariant(), 1);
    EXPECT_EQ(w6Editor->cardWidget(OutputKind, 4)->port(2)->shownVariant(), 3);
    for (int port = 0; port < 4; ++port) {
        EXPECT_EQ(ui().widgetControl->port(port)->shownVariant(), 1);
        EXPECT_NE(ui().widgetControl->port(port)->portState(), 3) << "control ports are active";
    }
}

TEST_F(W6EditTest, DisplayRectangleBoxesKeepTheWidthOnAMoveAndSetItOnAResize)
{
    openW6();
    clickPort(OutputKind, 0, 0);
    EXPECT_EQ(ui().lineEditDisplayX->text(), QStringLiteral("100"));
    EXPECT_EQ(ui().lineEditDisplayW->text(), QStringLiteral("1000"));
    typeInto(ui().lineEditDisplayX, QStringLiteral("200"));
    auto copy = copyOf<Output>(0, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_iDisplayLeft, 200);
    EXPECT_EQ(copy->m_iDisplayRight, 1200);
    typeInto(ui().lineEditDisplayW, QStringLiteral("500"));
    EXPECT_EQ(copy->m_iDisplayRight, 700);
    typeInto(ui().lineEditDisplayY, QStringLiteral("30"));
    typeInto(ui().lineEditDisplayH, QStringLiteral("400"));
    EXPECT_EQ(copy->m_iDisplayTop, 30);
    EXPECT_EQ(copy->m_iDisplayBottom, 430);
    EXPECT_EQ(modelPort<Output>(0, 0)->m_iDisplayLeft, 100) << "the model waits for Apply";
    EXPECT_EQ(w6Editor->outputEdits().size(), 1) << "one copy per port";

    // Back to the port later: its page shows the copy.
    clickPort(OutputKind, 1, 0);
    clickPort(OutputKind, 0, 0);
    EXPECT_EQ(w6Editor->currentPort(), copy);
    EXPECT_EQ(ui().lineEditDisplayX->text(), QStringLiteral("200"));
    EXPECT_EQ(ui().lineEditDisplayW->text(), QStringLiteral("500"));
}

TEST_F(W6EditTest, MovedRectangleCornersTruncateTowardZeroIntoTheDisplayRectangle)
{
    // Moved one unit to the right by Ctrl+Right: (10.7, 20.2) and (1930.9, 1100.5).
    PointRect place{};
    place.pt[0] = {9.7, 20.2};
    place.pt[1] = {1929.9, 20.2};
    place.pt[2] = {9.7, 1100.5};
    place.pt[3] = {1929.9, 1100.5};
    addW6Output(QStringLiteral("A"), 1, 2, place);
    PointRect left{};
    left.pt[0] = {-1.5, -1.0};
    left.pt[1] = {98.5, -1.0};
    left.pt[2] = {-1.5, 99.0};
    left.pt[3] = {98.5, 99.0};
    addW6Output(QStringLiteral("B"), 3, 0, left);
    openW6();
    OvRenderRectBase *rectA = w6Editor->portRect(1, 2);
    OvRenderRectBase *rectB = w6Editor->portRect(3, 0);
    ASSERT_NE(rectA, nullptr);
    ASSERT_NE(rectB, nullptr);

    for (OvRenderRectBase *moved : {rectA, rectB}) {
        w6Editor->canvas()->clearSelection();
        w6Editor->canvas()->setRectSelected(moved, true, true);
        w6Editor->canvas()->nudgeSelection(1, 1);
    }
    const auto a = copyOf<Output>(1, 2);
    ASSERT_TRUE(a) << "a move writes into the port's copy, not the model";
    EXPECT_EQ(a->m_iDisplayLeft, 10);
    EXPECT_EQ(a->m_iDisplayTop, 21);
    EXPECT_EQ(a->m_iDisplayRight, 1930);
    EXPECT_EQ(a->m_iDisplayBottom, 1101);
    const auto b = copyOf<Output>(3, 0);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_iDisplayLeft, 0) << "-0.5 truncates to 0";
    EXPECT_EQ(b->m_iDisplayTop, 0);
    EXPECT_EQ(modelPort<Output>(1, 2)->m_iDisplayLeft, 2100);
    EXPECT_EQ(w6Editor->movedRects(), (QList<OvRenderRectBase *>{rectA, rectB}));
    EXPECT_EQ(w6Editor->currentPort(), modelPort<Output>(3, 0)) << "the current port stays the model's record";
}

TEST_F(W6EditTest, EdidBoxesHoldThePortTypesLimits)
{
    openW6();
    // Input card 0: type 1, at most 2048 x 2048.
    ui().checkBox_edid->click();
    ASSERT_TRUE(ui().lineEdit_edidWidth->isEnabled());
    auto copy = copyOf<Input>(0, 0);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->m_enableEdid);
    EXPECT_EQ(copy->m_customizeWidth, 1920);
    ui().lineEdit_edidWidth->setFocus();
    ui().lineEdit_edidWidth->end(false);
    QTest::keyClick(ui().lineEdit_edidWidth, Qt::Key_0);
    EXPECT_EQ(ui().lineEdit_edidWidth->text(), QStringLiteral("1920")) << "19200 is refused";
    EXPECT_EQ(copy->m_customizeWidth, 1920);
    typeInto(ui().lineEdit_edidWidth, QStringLiteral("3000"));
    EXPECT_NE(copy->m_customizeWidth, 3000);
    EXPECT_EQ(copy->m_customizeWidth, 300) << "the last accepted entry";

    // Input card 1: type 2, up to 8000 x 4096.
    clickPort(InputKind, 1, 0);
    ui().checkBox_edid->click();
    typeInto(ui().lineEdit_edidWidth, QStringLiteral("8000"));
    typeInto(ui().lineEdit_edidHeight, QStringLiteral("4096"));
    const auto wide = copyOf<Input>(1, 0);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->m_customizeWidth, 8000);
    EXPECT_EQ(wide->m_customizeHeight, 4096);
    typeInto(ui().lineEdit_edidHeight, QStringLiteral("40960"));
    EXPECT_EQ(wide->m_customizeHeight, 4096);

    // Back on card 0 the boxes take type 1's limits again.
    clickPort(InputKind, 0, 1);
    ui().checkBox_edid->click();
    typeInto(ui().lineEdit_edidHeight, QStringLiteral("4096"));
    EXPECT_EQ(copyOf<Input>(0, 1)->m_customizeHeight, 409);
}

TEST_F(W6EditTest, HotBackupListLeavesOutThePortAndSelectsItsBackup)
{
    openW6();
    // Port (0, 0) is backed up by (3, 2), which comes after it.
    ASSERT_TRUE(ui().checkBox_hotBackup->isChecked());
    EXPECT_TRUE(ui().comboBox_hotInPut->isEnabled());
    QStringList names;
    for (int i = 0; i < ui().comboBox_hotInPut->count(); ++i)
        names << ui().comboBox_hotInPut->itemText(i);
    EXPECT_FALSE(names.contains(QStringLiteral("IN0-0")));
    EXPECT_EQ(names.size(), 19);
    EXPECT_EQ(ui().comboBox_hotInPut->currentText(), QStringLiteral("IN3-2"));
    EXPECT_TRUE(w6Editor->inputEdits().isEmpty()) << "filling the list writes nothing";

    // A name two ports share: the later port is stored.
    const int dup = ui().comboBox_hotInPut->findText(QStringLiteral("DUP"));
    ASSERT_GE(dup, 0);
    ui().comboBox_hotInPut->setFocus();
    ui().comboBox_hotInPut->setCurrentIndex(dup - 1);
    QTest::keyClick(ui().comboBox_hotInPut, Qt::Key_Down);
    ASSERT_EQ(ui().comboBox_hotInPut->currentText(), QStringLiteral("DUP"));
    auto copy = copyOf<Input>(0, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_nHotBackupEn, 1);
    EXPECT_EQ(copy->m_nHotBackupCardID, 4);
    EXPECT_EQ(copy->m_nHotBackupPortID, 0);

    // Unchecking: one item, and the backup port stays in the copy.
    ui().checkBox_hotBackup->click();
    EXPECT_EQ(ui().comboBox_hotInPut->count(), 1);
    EXPECT_EQ(ui().comboBox_hotInPut->currentText(), QStringLiteral("所有输入口"));
    EXPECT_FALSE(ui().comboBox_hotInPut->isEnabled());
    EXPECT_EQ(copy->m_nHotBackupEn, 0);
    EXPECT_EQ(copy->m_nHotBackupCardID, 4);
    EXPECT_EQ(copy->m_nHotBackupPortID, 0);

    // A port without hot backup shows the single item.
    clickPort(InputKind, 2, 2);
    EXPECT_FALSE(ui().checkBox_hotBackup->isChecked());
    EXPECT_EQ(ui().comboBox_hotInPut->count(), 1);
}

TEST_F(W6EditTest, InputControlsWriteTheInputCopy)
{
    openW6();
    clickPort(InputKind, 2, 1);
    EXPECT_EQ(ui().comboBox_mode->count(), 3);
    EXPECT_EQ(ui().comboBox_mode->itemText(2), QStringLiteral("OvIR模式"));
    EXPECT_EQ(ui().comboBox_DisplayPort->itemText(0), QStringLiteral("无绑定"));
    ui().comboBox_mode->setFocus();
    QTest::keyClick(ui().comboBox_mode, Qt::Key_End);
    ui().radioButton_J4->click();
    EXPECT_TRUE(ui().comboBox_DisplayPort->isEnabled());
    ui().comboBox_DisplayPort->setFocus();
    QTest::keyClick(ui().comboBox_DisplayPort, Qt::Key_Home);
    // Back to normal access and J4 again: the box shows the copy's binding.
    ui().radioButton->click();
    EXPECT_FALSE(ui().comboBox_DisplayPort->isEnabled());
    ui().radioButton_J4->click();
    EXPECT_EQ(ui().comboBox_DisplayPort->currentIndex(), 0);
    typeInto(ui().spinBox_brightness, 40);
    typeInto(ui().spinBox_contrast, 60);
    typeInto(ui().lineEdit_ScreenName, QStringLiteral("Camera"));
    const auto copy = copyOf<Input>(2, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_input_mode, 2);
    EXPECT_EQ(copy->m_connect_mode, 1);
    EXPECT_EQ(copy->m_screen, -1);
    EXPECT_EQ(copy->m_nRBrightness, 40);
    EXPECT_EQ(copy->m_nGBrightness, 40);
    EXPECT_EQ(copy->m_nBBrightness, 40);
    EXPECT_EQ(copy->m_nBContrast, 60);
    EXPECT_EQ(copy->sDisplayName, QStringLiteral("Camera"));
    EXPECT_EQ(ui().slider_brightness->value(), 40) << "the spin box moves the slider";
    // One display-port item per graphics output of this machine; item i
    // binds the port to output i - 1.
    const int outputs = manager()->localOutputInfos().size();
    ASSERT_EQ(ui().comboBox_DisplayPort->count(), 1 + outputs);
    if (outputs > 0) {
        EXPECT_EQ(ui().comboBox_DisplayPort->itemText(1), QStringLiteral("Monitor1"));
        QTest::keyClick(ui().comboBox_DisplayPort, Qt::Key_Down);
        EXPECT_EQ(copy->m_screen, 0);
        ui().radioButton->click();
        ui().radioButton_J4->click();
        EXPECT_EQ(ui().comboBox_DisplayPort->currentIndex(), 1) << "the copy's binding, not the model's";
        EXPECT_EQ(modelPort<Input>(2, 1)->m_screen, -1);
    }
    // Input slots write nothing while an output port is current.
    clickPort(OutputKind, 0, 0);
    typeInto(ui().spinBox_brightness, 10);
    EXPECT_EQ(copy->m_nRBrightness, 40);
    EXPECT_TRUE(w6Editor->outputEdits().isEmpty());
}

TEST_F(W6EditTest, OutputControlsWriteTheOutputCopy)
{
    addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    openW6();
    clickPort(OutputKind, 2, 1);
    EXPECT_EQ(ui().lineEdit_ScreenName_2->text(), QStringLiteral("LED-A"));
    typeInto(ui().spinBox_brightnessOut, 200);
    EXPECT_EQ(ui().slider_brightnessOut->value(), 200);
    typeInto(ui().spinBox_contrast_2, 90);
    ui().checkBoxSetValidRect->click();
    EXPECT_TRUE(ui().lineEditValidWidth->isEnabled());
    typeInto(ui().lineEditValidWidth, QStringLiteral("640"));
    typeInto(ui().lineEditValidHeight, QStringLiteral("360"));
    typeInto(ui().lineEdit_ScreenName_2, QStringLiteral("LED-B"));
    const auto copy = copyOf<Output>(2, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_nRBrightness, 200);
    EXPECT_EQ(copy->m_nGBrightness, 200);
    EXPECT_EQ(copy->m_nBBrightness, 200);
    EXPECT_EQ(copy->m_nRContrast, 90);
    EXPECT_EQ(copy->m_nBContrast, 90);
    EXPECT_TRUE(copy->bSetValidRect);
    EXPECT_EQ(copy->m_iValidWidth, 640);
    EXPECT_EQ(copy->m_iValidHeight, 360);
    EXPECT_EQ(copy->sDisplayName, QStringLiteral("LED-B"));
    EXPECT_EQ(w6Editor->portRect(2, 1)->name(), QStringLiteral("LED-B"));

    // The enable box hides the output's rectangle and remembers it.
    ui().checkBox_enableOutput->click();
    EXPECT_FALSE(copy->m_bEnableOutput);
    EXPECT_FALSE(w6Editor->canvas()->isEditRectVisible(w6Editor->portRect(2, 1)));
    EXPECT_EQ(w6Editor->movedRects(), QList<OvRenderRectBase *>{w6Editor->portRect(2, 1)});
    // A port that feeds no output: the copy only.
    clickPort(OutputKind, 3, 3);
    ui().checkBox_enableOutput->click();
    EXPECT_FALSE(copyOf<Output>(3, 3)->m_bEnableOutput);
    EXPECT_EQ(w6Editor->movedRects().size(), 1);
    // The backup row stores nothing.
    ui().checkBox_BackUp->click();
    EXPECT_TRUE(ui().comboBox_DisplayPort_2->isEnabled());
    EXPECT_EQ(copyOf<Output>(3, 3)->bEnableBakup, false);
}

TEST_F(W6EditTest, ResolutionListFillsTheBoxesAndSizesTheCurrentOutput)
{
    openW6();
    QComboBox *list = ui().comboBox_Resolution;
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->itemText(0), QStringLiteral("自定义"));
    EXPECT_EQ(list->itemText(17), QStringLiteral("2048x2000"));
    EXPECT_TRUE(ui().lineEdit_Width->isEnabled());
    clickPort(OutputKind, 1, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), QStringLiteral("1280x720"));
    EXPECT_EQ(ui().lineEdit_Width->text(), QStringLiteral("1280"));
    EXPECT_EQ(ui().lineEdit_Height->text(), QStringLiteral("720"));
    EXPECT_FALSE(ui().lineEdit_Width->isEnabled());
    EXPECT_FALSE(ui().lineEdit_Height->isEnabled());
    const auto copy = copyOf<Output>(1, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_iDisplayRight - copy->m_iDisplayLeft, 1280);
    EXPECT_EQ(copy->m_iDisplayBottom - copy->m_iDisplayTop, 720);
    EXPECT_EQ(ui().lineEditDisplayW->text(), QStringLiteral("1280"));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(ui().lineEdit_Width->text(), QStringLiteral("1920"));
    EXPECT_EQ(ui().lineEdit_Height->text(), QStringLiteral("1080"));
    EXPECT_TRUE(ui().lineEdit_Width->isEnabled());
    EXPECT_EQ(copy->m_iDisplayRight - copy->m_iDisplayLeft, 1280) << "choosing custom stores nothing";
}

TEST_F(W6EditTest, OutputRectangleIsNamedByItsPortsDisplayName)
{
    addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    addW6Output(QStringLiteral("NoCard"), 9, 0, rect(1300, 0, 640, 360), true);
    openW6();
    OvRenderRectBase *rect = w6Editor->portRect(2, 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->name(), QStringLiteral("Frame[LED-A]->Canvas[Monitor_Left_W6]"));
    EXPECT_EQ(w6Editor->canvas()->rectCategory(rect), 2);
    EXPECT_TRUE(w6Editor->canvas()->isEditRectVisible(rect));
    OvRenderRectBase *orphan = w6Editor->portRect(9, 0);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->name(), QStringLiteral("Frame[NoCard]->Canvas[Monitor_Left_W6]")) << "no card: its own name";
    EXPECT_FALSE(w6Editor->canvas()->isEditRectVisible(orphan));
    // Making the rectangle current shows its port.
    w6Editor->canvas()->setCurrentRect(rect);
    EXPECT_EQ(ui().stackedWidget->currentIndex(), 0);
    EXPECT_EQ(ui().label_portName_2->text(), QStringLiteral("OUT2-1"));
    EXPECT_TRUE(w6Editor->cardWidget(OutputKind, 2)->isPortSelected(1));
    // A rectangle with no card changes no port.
    w6Editor->canvas()->setCurrentRect(orphan);
    EXPECT_EQ(ui().label_portName_2->text(), QStringLiteral("OUT2-1"));
}

TEST_F(W6EditTest, ApplyRunsEachPortCommandAndEachMoveAgainstTheDevice)
{
    OvBusRecorder bus({modifiedMessage, portsMessage});
    W6MonitorItem *item = addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    ASSERT_NE(item, nullptr);
    openW6();
    // Input port (1, 2): mode 1 and brightness 60.
    clickPort(InputKind, 1, 2);
    ui().comboBox_mode->setFocus();
    QTest::keyClick(ui().comboBox_mode, Qt::Key_Down);
    typeInto(ui().spinBox_brightness, 60);
    // Output port (2, 1): brightness 200, 1280 x 720, valid area typed but not set.
    clickPort(OutputKind, 2, 1);
    typeInto(ui().spinBox_brightnessOut, 200);
    ui().comboBox_Resolution->setFocus();
    QTest::keyClick(ui().comboBox_Resolution, Qt::Key_Down);
    QTest::keyClick(ui().comboBox_Resolution, Qt::Key_Down);
    w6Editor->canvas()->clearSelection();
    w6Editor->canvas()->setRectSelected(w6Editor->portRect(2, 1), true, true);
    w6Editor->canvas()->nudgeSelection(10, 0);

    w6Editor->onApply();
    const QByteArray inputBlock = words({1, 1920, 1080, 0, 0, 0, 60, 60, 60, 128, 128, 128});
    // The move put the output at x 10; the resolution had made it 1280 x 720.
    const QByteArray outputBlock =
        words({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 1290, 720, 200, 200, 200, 128, 128, 128});
    ASSERT_EQ(deviceOperations(), (QStringList{"inputPort", "apply", "outputPort", "apply"}));
    EXPECT_EQ(device->calls[0].first, 1);
    EXPECT_EQ(device->calls[0].second, 2);
    EXPECT_EQ(device->calls[0].record.toHex(), inputBlock.toHex());
    EXPECT_EQ(device->calls[1].first, 4) << "input ports applied";
    EXPECT_EQ(device->calls[2].first, 2);
    EXPECT_EQ(device->calls[2].second, 1);
    EXPECT_EQ(device->calls[2].record.toHex(), outputBlock.toHex());
    EXPECT_EQ(device->calls[3].first, 2) << "output ports applied";
    EXPECT_TRUE(w6Editor->portsSent());
    // The W6 output follows its port, and its place its rectangle.
    const std::shared_ptr<st_W6MonitorInfoStru> record = item->getW6MonitorInfoPtr();
    EXPECT_EQ(record->name, QStringLiteral("LED-A"));
    EXPECT_FALSE(record->bClosed);
    EXPECT_DOUBLE_EQ(record->position.pt[0].x, 10.0);
    EXPECT_EQ(record->cardID, 2);
    EXPECT_EQ(bus.ids, (QList<int>{modifiedMessage, portsMessage}));
    // The model holds records of the commands' own, equal to the copies.
    const auto applied = modelPort<Output>(2, 1);
    ASSERT_TRUE(applied);
    EXPECT_NE(applied, copyOf<Output>(2, 1));
    EXPECT_EQ(applied->block(), copyOf<Output>(2, 1)->block());

    // Apply again: the same commands once more.
    w6Editor->onApply();
    EXPECT_EQ(deviceOperations().size(), 8);
    EXPECT_EQ(device->calls[6].record.toHex(), outputBlock.toHex());
    EXPECT_EQ(bus.ids, (QList<int>{modifiedMessage, portsMessage, modifiedMessage, portsMessage}));
}

TEST_F(W6EditTest, EditsAfterApplyStayInTheEditorUntilTheNextApply)
{
    W6MonitorItem *item = addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    openW6();
    clickPort(OutputKind, 2, 1);
    typeInto(ui().spinBox_brightnessOut, 200);
    w6Editor->onApply();
    ASSERT_EQ(modelPort<Output>(2, 1)->m_nRBrightness, 200);
    // Further edits, then Cancel (the dialog drops the editor).
    typeInto(ui().spinBox_brightnessOut, 50);
    ui().checkBox_enableOutput->click();
    typeInto(ui().lineEdit_ScreenName_2, QStringLiteral("Changed"));
    const int calls = device->calls.size();
    w6Editor->onCancel();
    w6Editor.reset();
    const auto model = modelPort<Output>(2, 1);
    EXPECT_EQ(model->m_nRBrightness, 200);
    EXPECT_TRUE(model->m_bEnableOutput);
    EXPECT_EQ(model->sDisplayName, QStringLiteral("LED-A"));
    EXPECT_EQ(device->calls.size(), calls);
    EXPECT_FALSE(item->getW6MonitorInfoPtr()->bClosed);
    EXPECT_EQ(item->getInfo().name, QStringLiteral("LED-A"));
}

TEST_F(W6EditTest, AnOutputPortCommandWithoutAValidAreaSendsItAsZero)
{
    W6MonitorItem *item = addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    openW6();
    clickPort(OutputKind, 2, 1);
    typeInto(ui().lineEditValidWidth, QStringLiteral("640"));   // the box is disabled: nothing typed
    ui().checkBoxSetValidRect->click();
    typeInto(ui().lineEditValidWidth, QStringLiteral("640"));
    ui().checkBoxSetValidRect->click();   // and off again
    ui().checkBox_enableOutput->click();
    w6Editor->getParam(nullptr);
    ASSERT_EQ(deviceOperations(), (QStringList{"outputPort", "apply"}));
    const QByteArray &block = device->calls[0].record;
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData() + 40), 0);
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData() + 44), 0);
    EXPECT_EQ(modelPort<Output>(2, 1)->m_iValidWidth, 0);
    EXPECT_EQ(copyOf<Output>(2, 1)->m_iValidWidth, 640) << "the editor's copy keeps what was typed";
    EXPECT_TRUE(item->getW6MonitorInfoPtr()->bClosed);
}

TEST_F(W6EditTest, TheEditorsStageAndRectanglesLiveAsLongAsTheEditor)
{
    addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    openW6(false);
    OvStageItem *stage = OvStageManager::instance()->stage(OvMonitorEditWidgetW6::stageGuid);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(w6Editor->canvas()->stage(), stage);
    ASSERT_NE(stage->background(), nullptr);
    EXPECT_EQ(stage->background()->name(), QStringLiteral("Monitor_Left_W6"));
    EXPECT_EQ(w6Editor->portRect(2, 1), nullptr) << "rectangles come with the first show";
    w6Editor->show();
    ASSERT_NE(w6Editor->portRect(2, 1), nullptr);
    EXPECT_EQ(w6Editor->getRenderRectList().size(), 1);
    w6Editor->hide();
    w6Editor->show();
    EXPECT_EQ(w6Editor->canvas()->editRects().size(), 1) << "later shows make nothing";
    w6Editor.reset();
    EXPECT_EQ(OvStageManager::instance()->stage(OvMonitorEditWidgetW6::stageGuid), nullptr);
    // A second editor makes the stage again.
    openW6();
    EXPECT_NE(OvStageManager::instance()->stage(OvMonitorEditWidgetW6::stageGuid), nullptr);
    EXPECT_NE(w6Editor->portRect(2, 1), nullptr);
}

// Cards whose ids no widget shows are left out.
struct W6EditOddCardsTest : W6EditTest
{
    QList<CardPtr> deviceCards() const override
    {
        return {inputCard(0), inputCard(7), outputCard(-1), outputCard(2)};
    }
};

TEST_F(W6EditOddCardsTest, CardsOutsideTheWidgetsAreIgnored)
{
    openW6();
    EXPECT_NE(w6Editor->cardWidget(InputKind, 0)->port(0)->portState(), 3);
    EXPECT_EQ(w6Editor->cardWidget(InputKind, 1)->port(0)->portState(), 3) << "no card 1: inactive";
    EXPECT_EQ(w6Editor->cardWidget(OutputKind, 0)->port(0)->portState(), 3);
    EXPECT_NE(w6Editor->cardWidget(OutputKind, 2)->port(0)->portState(), 3);
    EXPECT_EQ(w6Editor->cardWidget(InputKind, 7), nullptr);
    // A click on an inactive port does nothing.
    clickPort(OutputKind, 0, 0);
    EXPECT_EQ(ui().stackedWidget->currentIndex(), 1);
    EXPECT_EQ(ui().label_portName->text(), QStringLiteral("IN0-0"));
}

} // namespace
} // namespace MonitorTest
