// The small widgets of the output editor (the painted list rows with their
// delete and visibility buttons, the custom split body) and the editor's form: its
// object names, ranges, validators and initial state.
#include "MonitorEditFixture.h"
#include "support/OvWaitUntil.h"

#include "displays/OvMonitorCustomSplitWidget.h"
#include "kit/OvOrderListWidget.h"
#include "stage/OvPointRectGeometry.h"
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
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace MonitorTest;

namespace {

// A list as the editor's: 144 wide rows painted by the row delegate, one row
// with the record id 7.
struct PaintedRows
{
    explicit PaintedRows(bool screens) : rows(new OvMonitorRowDelegate(&list, screens))
    {
        list.setStyleSheet(QStringLiteral("background:#3C3D41;"));
        list.setFrameShape(QFrame::NoFrame);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *row = new QListWidgetItem(QStringLiteral("  Name"));
        row->setToolTip(QStringLiteral("Name"));
        row->setData(Qt::UserRole, 7);
        row->setData(OvMonitorRowDelegate::VisibleRole, true);
        list.addItem(row);
        list.resize(144, 100);
        list.show();
    }
    QRect rowRect() const { return list.visualItemRect(list.item(0)); }
    QPoint centre(OvMonitorRowDelegate::Part part) const { return rows->partRect(rowRect(), part).center(); }
    void send(QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(type, point, list.viewport()->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
    QColor pixel(const QPoint &point) const { return list.viewport()->grab().toImage().pixelColor(point); }

    QListWidget list;
    OvMonitorRowDelegate *rows;
};

} // namespace

TEST(OvMonitorRowDelegateTest, AScreenRowHasNoVisibilityButton)
{
    PaintedRows screen(true);
    PaintedRows output(false);
    EXPECT_TRUE(screen.rows->partRect(screen.rowRect(), OvMonitorRowDelegate::VisibilityButton).isEmpty());
    EXPECT_EQ(output.rowRect(), QRect(0, 0, 144, 32));
    EXPECT_EQ(output.rows->partRect(output.rowRect(), OvMonitorRowDelegate::DeleteButton), QRect(114, 8, 14, 14));
    EXPECT_EQ(output.rows->partRect(output.rowRect(), OvMonitorRowDelegate::VisibilityButton), QRect(9, 8, 16, 16));
    const QModelIndex screenRow = screen.list.model()->index(0, 0);
    const QModelIndex outputRow = output.list.model()->index(0, 0);
    EXPECT_EQ(screen.rows->partTip(screenRow, OvMonitorRowDelegate::DeleteButton), QStringLiteral("删除屏幕"));
    EXPECT_EQ(output.rows->partTip(outputRow, OvMonitorRowDelegate::DeleteButton), QStringLiteral("删除显示口"));
    EXPECT_EQ(output.rows->partTip(outputRow, OvMonitorRowDelegate::RowBody), QStringLiteral("Name"));

    QSignalSpy deletes(screen.rows, &OvMonitorRowDelegate::deleteClicked);
    QSignalSpy shows(screen.rows, &OvMonitorRowDelegate::visibilityClicked);
    QSignalSpy clicks(screen.rows, &OvMonitorRowDelegate::rowClicked);
    QTest::mouseClick(screen.list.viewport(), Qt::LeftButton, {}, screen.centre(OvMonitorRowDelegate::DeleteButton));
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.at(0).at(0).toInt(), 7);
    EXPECT_EQ(clicks.count(), 0) << "a button's click is not the row's";
    // Where an output row has its toggle, a screen row has only its body.
    QTest::mouseClick(screen.list.viewport(), Qt::LeftButton, {}, QPoint(17, 16));
    EXPECT_EQ(shows.count(), 0);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 7);
}

TEST(OvMonitorRowDelegateTest, TheVisibilityButtonAsksAndShowsTheRowsState)
{
    PaintedRows output(false);
    const QModelIndex row = output.list.model()->index(0, 0);
    QSignalSpy shows(output.rows, &OvMonitorRowDelegate::visibilityClicked);
    const QPoint toggle = output.centre(OvMonitorRowDelegate::VisibilityButton);
    QTest::mouseClick(output.list.viewport(), Qt::LeftButton, {}, toggle);
    ASSERT_EQ(shows.count(), 1);
    EXPECT_EQ(shows.at(0).at(0).toInt(), 7);
    EXPECT_TRUE(row.data(OvMonitorRowDelegate::VisibleRole).toBool()) << "the row changes only when its owner says";
    EXPECT_EQ(output.rows->partTip(row, OvMonitorRowDelegate::VisibilityButton), QStringLiteral("显示口可视"));
    output.list.item(0)->setData(OvMonitorRowDelegate::VisibleRole, false);
    EXPECT_EQ(output.rows->partTip(row, OvMonitorRowDelegate::VisibilityButton), QStringLiteral("显示口不可视"));

    // A press that leaves the button before its release clicks nothing.
    output.send(QEvent::MouseButtonPress, toggle, Qt::LeftButton);
    output.send(QEvent::MouseMove, QPoint(70, 16), Qt::LeftButton);
    output.send(QEvent::MouseButtonRelease, QPoint(70, 16));
    EXPECT_EQ(shows.count(), 1);
}

// The row lights under the pointer and when selected, in the clicked
// label's colours; the buttons show their hovered and pressed frames.
TEST(OvMonitorRowDelegateTest, RowsAndButtonsPaintTheirHoverPressedAndSelectedLooks)
{
    PaintedRows output(false);
    const QPoint body(70, 3);
    const QPoint button = output.centre(OvMonitorRowDelegate::DeleteButton);
    const QImage resting = output.list.viewport()->grab().toImage();
    EXPECT_EQ(output.pixel(body), QColor(0x3C, 0x3D, 0x41));

    output.send(QEvent::MouseMove, body);
    EXPECT_EQ(output.pixel(body), QColor(0x2D, 0x44, 0x62));
    output.send(QEvent::MouseMove, button);
    const QImage hovered = output.list.viewport()->grab().toImage();
    output.send(QEvent::MouseButtonPress, button, Qt::LeftButton);
    const QImage pressed = output.list.viewport()->grab().toImage();
    const QRect place = output.rows->partRect(output.rowRect(), OvMonitorRowDelegate::DeleteButton);
    EXPECT_NE(hovered.copy(place), pressed.copy(place)) << "pressed and hovered frames differ";
    output.send(QEvent::MouseButtonRelease, button);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(output.list.viewport(), &leave);
    EXPECT_EQ(output.pixel(body), QColor(0x3C, 0x3D, 0x41));
    EXPECT_NE(resting.copy(place), hovered.copy(place)) << "the hovered frame differs from the resting one";

    output.list.item(0)->setData(OvMonitorRowDelegate::SelectedRole, true);
    EXPECT_EQ(output.pixel(body), QColor(0x22, 0x3D, 0x5D));
    output.send(QEvent::MouseMove, body);
    EXPECT_EQ(output.pixel(body), QColor(0x22, 0x3D, 0x5D)) << "the selected look survives the hover";
}

// A row paints its name, elided before the delete button, as plain text
// drawing would, and a renamed row its new name: the laid-out names the
// rows keep between paints follow the text.
TEST(OvMonitorRowDelegateTest, ARowPaintsItsCurrentNameElidedBeforeTheDeleteButton)
{
    PaintedRows output(false);
    const QRect row = output.rowRect();
    const QRect button = output.rows->partRect(row, OvMonitorRowDelegate::DeleteButton);
    const QRect room = row.adjusted(25, 0, -(row.right() - button.left() + 1), 0);
    QFont font = output.list.font();
    font.setPixelSize(12);
    for (const QString &name : {QStringLiteral("  Name"), QStringLiteral("Renamed"),
                                QStringLiteral("A name far too long for its row"), QStringLiteral("  Name")}) {
        output.list.item(0)->setText(name);
        const QImage painted = output.list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(painted.size(), QImage::Format_RGB32);
        expected.fill(QColor(0x3C, 0x3D, 0x41));
        {
            QPainter plain(&expected);
            plain.setFont(font);
            plain.setPen(Qt::white);
            plain.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                           plain.fontMetrics().elidedText(name, Qt::ElideRight, room.width()));
        }
        EXPECT_EQ(painted.copy(room), expected.copy(room)) << qPrintable(name);
    }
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
    // Shown with no screen, the form keeps its four-corner page current,
    // which is then made.
    open();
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
        QSpinBox *box = widgetNamed<QSpinBox>(QLatin1String(r.name));
        ASSERT_NE(box, nullptr) << r.name;
        EXPECT_EQ(box->minimum(), r.minimum) << r.name;
        EXPECT_EQ(box->maximum(), r.maximum) << r.name;
    }
    for (const char *name : {"frame_control", "frame_3", "frame_4", "frame_msMapEdit", "frame_screenEffect",
                             "frame_leftPanel", "frame_rightPanel", "frame_msMapEditName", "frame_10", "frame_Correct",
                             "frame_rotate", "frame_pos", "frame_size", "frame_info", "frame_8"})
        EXPECT_NE(editor->findChild<QFrame *>(QLatin1String(name)), nullptr) << name;
    // The physical-area row's check button and the display-machine row's
    // find button are made with their rows (see the tests below).
    for (const char *name : {"chkLocal", "btnRestoreSpecial"})
        EXPECT_NE(editor->findChild<OvUILIB::OvToolButton *>(QLatin1String(name)), nullptr) << name;
    // The list headers and the angle and size rows paint their buttons, left
    // to right.
    const Ui::OvMonitorEditWidget &form = editor->form();
    EXPECT_EQ(form.frame_monitor->buttonNames(), QStringList{QStringLiteral("btnAddMonitor")});
    EXPECT_EQ(form.frame_screen->buttonNames(),
              (QStringList{QStringLiteral("btnMoveDown"), QStringLiteral("btnMoveUp"), QStringLiteral("btnAddScreen")}));
    EXPECT_EQ(form.frame_rotate->buttonNames(), QStringList{QStringLiteral("pBtnResetAngle")});
    EXPECT_EQ(form.frame_size->buttonNames(),
              (QStringList{QStringLiteral("pBtnResize"), QStringLiteral("pBtnRestoreFromLeft")}));
    EXPECT_EQ(form.frame_size->buttonToolTip(QStringLiteral("pBtnRestoreFromLeft")), QStringLiteral("按左边重置"));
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
    EXPECT_EQ(ui.cmb_Correct->count(), 5);
    EXPECT_EQ(ui.cmb_Correct->itemData(0).toInt(), 0);
    EXPECT_EQ(ui.specialStacked->currentWidget(), ui.page_2);
}

TEST_F(MonitorEditTest, TheFormStartsWithItsHiddenAndDisabledSets)
{
    open(false);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui.frame_msMap_rotate, ui.label_rotate, ui.lineEdit_rotate, ui.btnRestoreSpecial, ui.btn_Correct})
        EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());
    EXPECT_FALSE(ui.hasMergeRow()) << "the merge-file row is made when a screen of that correction shows it";
    EXPECT_FALSE(ui.frame_Correct->isHidden()) << "the kind box offers more than one kind";
    EXPECT_FALSE(ui.hasDisplayRow()) << "the display-machine row is made when a remote output shows it";
    EXPECT_FALSE(ui.hasOutputRow()) << "the display-output row is made when an output shows it";
    for (QWidget *idle : std::initializer_list<QWidget *>{ui.frame_10, ui.lineEdit_name, ui.chkLocal, ui.frame_rightPanel})
        EXPECT_FALSE(idle->isEnabled()) << qPrintable(idle->objectName());
    EXPECT_FALSE(ui.scrollArea->verticalScrollBar()->isEnabled());
}

// The form's style sheets, read back from its picture: the list header,
// the lists and their scroll bar, the property panels, a field inside one,
// the blue button and a canvas's scroll bar. A list's scroll bar takes its
// look while the list is made, so a rule that reached it only by the list's
// name would leave it in the plain style.
TEST_F(MonitorEditTest, TheFormPaintsItsHeadersListsPanelsAndButtonsInTheirColours)
{
    addOutput(QStringLiteral("Output1"), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    for (int i = 0; i < 16; ++i)
        addScreen(QStringLiteral("Screen1-%1").arg(i + 1),
                  OvPointRectGeometry::rectAt((i % 4) * 480, (i / 4) * 270, 480, 270));
    open();
    editor->resize(1322, 619);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    QScrollBar *bar = ui.listWidget_screen->verticalScrollBar();
    ASSERT_TRUE(OvTest::waitUntil([&] { return bar->isVisible(); }));
    auto *canvasBar = ui.renderWidget_msMapEdit->findChild<QScrollBar *>(QStringLiteral("xAxisScrollbar"));
    ASSERT_NE(canvasBar, nullptr);
    ASSERT_TRUE(OvTest::waitUntil([&] { return canvasBar->isVisible(); }));
    const QImage picture = editor->grab().toImage();
    struct Spot
    {
        QWidget *widget;
        QPoint at;
        const char *colour;
    };
    const Spot spots[] = {
        {ui.frame_monitor, {2, 2}, "#255085"},
        {ui.frame_screen, {2, 2}, "#255085"},
        {ui.listWidget_monitor->viewport(), {70, ui.listWidget_monitor->viewport()->height() - 4}, "#3c3d41"},
        {bar, {bar->width() / 2, bar->height() * 9 / 10}, "#2c2d2e"},
        {ui.scrollAreaWidgetContents, {3, 3}, "#3c3d41"},
        {ui.scrollAreaWidgetContents_2, {3, 3}, "#3c3d41"},
        {ui.btnDisplayMark, {4, 4}, "#1a6fd6"},
        {ui.frame_msMapEditPos, ui.frame_msMapEditPos->fieldRect(QStringLiteral("spinBox_left_x")).topLeft() + QPoint(4, 4),
         "#3c3d41"},
        {canvasBar, {canvasBar->width() / 2, canvasBar->height() / 2}, "#2c2d2e"},
    };
    for (const Spot &spot : spots)
        EXPECT_EQ(picture.pixelColor(spot.widget->mapTo(editor.get(), spot.at)).name().toStdString(), spot.colour)
            << qPrintable(spot.widget->objectName());
    EXPECT_EQ(bar->width(), 18);
}

// The mapping panel is laid out for the rows it shows: each as high as it
// is meant to be, none pushed down by rows that are hidden.
TEST_F(MonitorEditTest, TheMappingPanelShowsItsRowsAtTheirHeightWhenItFirstOpens)
{
    addScreen(QStringLiteral("Screen1"), OvPointRectGeometry::rectAt(0, 0, 480, 270));
    open();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_TRUE(ui.frame_msMapEditName->isVisible());
    EXPECT_TRUE(ui.frame_msMapEditPos->isVisible());
    // The output-only rows are not made while a screen is current.
    EXPECT_FALSE(ui.hasPhysicalRow());
    EXPECT_FALSE(ui.hasOutputRow());
    for (QWidget *row : std::initializer_list<QWidget *>{ui.frame_msMapEditName, ui.frame_msMapEditPos})
        EXPECT_EQ(row->height(), 25) << qPrintable(row->objectName());
    EXPECT_LE(ui.scrollAreaWidgetContents->height(), ui.scrollArea->viewport()->height());
    const QPoint position = ui.frame_msMapEditPos->mapTo(ui.scrollArea->viewport(), QPoint(0, 25));
    EXPECT_LE(position.y(), ui.scrollArea->viewport()->height());

    // The show left no layout to do: the first paint had the loaded form.
    const QRect placed = ui.frame_msMapEditPos->geometry();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(ui.frame_msMapEditPos->geometry(), placed);
    EXPECT_FALSE(ui.hasOutputRow());
}

// The display-output row shows only for an output: made the first time one
// is current, above the position row and after the name row in the tab
// order, with its texts and its splicing modes, the W2 button and the
// splicing mode hidden; hidden again for a screen.
TEST_F(MonitorEditTest, TheDisplayOutputRowIsMadeWhenAnOutputFirstShowsIt)
{
    addOutput(QStringLiteral("Output1"), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    addScreen(QStringLiteral("Screen1"), OvPointRectGeometry::rectAt(0, 0, 480, 270));
    open();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_FALSE(ui.hasOutputRow());
    EXPECT_EQ(editor->findChild<QComboBox *>(QStringLiteral("comboBox_output")), nullptr);

    editor->selectRecord(recordNamed(QStringLiteral("Output1")));
    ASSERT_TRUE(ui.hasOutputRow());
    EXPECT_EQ(editor->findChild<QComboBox *>(QStringLiteral("comboBox_output")), ui.comboBox_output);
    EXPECT_EQ(editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnW2Setting")), ui.btnW2Setting);
    ASSERT_TRUE(OvTest::waitUntil([&] {
        return ui.frame_displayOutPut->isVisible() && ui.frame_displayOutPut->height() == 25
               && ui.frame_msMapEditPos->y() > ui.frame_displayOutPut->y();
    }));
    EXPECT_EQ(ui.frame_msMapEditPos->y(), ui.frame_displayOutPut->geometry().bottom() + 1 + 5) << "right above it";
    EXPECT_EQ(ui.label_3->text(), QStringLiteral("显卡输出:"));
    EXPECT_EQ(ui.label_21->text(), QStringLiteral("拼接模式："));
    ASSERT_EQ(ui.comboBox_SplicingMode->count(), 8);
    EXPECT_EQ(ui.comboBox_SplicingMode->itemText(7), QStringLiteral("4x1"));
    EXPECT_EQ(ui.comboBox_output->itemText(0), QStringLiteral("无"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{ui.btnW2Setting, ui.label_21, ui.comboBox_SplicingMode})
        EXPECT_TRUE(hidden->isHidden()) << qPrintable(hidden->objectName());
    EXPECT_EQ(ui.btnDisplayMark->nextInFocusChain(), ui.comboBox_output);
    QWidget *next = ui.comboBox_output;
    for (int step = 0; step < 12 && next != ui.frame_msMapEditPos; ++step)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, ui.frame_msMapEditPos) << "the position row follows it in the tab order";

    editor->selectRecord(recordNamed(QStringLiteral("Screen1")));
    EXPECT_TRUE(ui.frame_displayOutPut->isHidden());
}

// The physical-area row shows only for an output: made the first time one
// is current, below the position row and after it in the tab order, with
// its text and check picture; hidden again for a screen.
TEST_F(MonitorEditTest, TheOutputsPhysicalAreaRowIsMadeWhenAnOutputFirstShowsIt)
{
    addOutput(QStringLiteral("Output1"), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    addScreen(QStringLiteral("Screen1"), OvPointRectGeometry::rectAt(0, 0, 480, 270));
    open();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_FALSE(ui.hasPhysicalRow());
    EXPECT_EQ(editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("chk_physical")), nullptr);

    editor->selectRecord(recordNamed(QStringLiteral("Output1")));
    ASSERT_TRUE(ui.hasPhysicalRow());
    EXPECT_EQ(editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("chk_physical")), ui.chk_physical);
    ASSERT_TRUE(OvTest::waitUntil([&] {
        return ui.frame_physicDisplay->isVisible() && ui.frame_physicDisplay->height() == 25
               && ui.frame_physicDisplay->y() > ui.frame_msMapEditPos->y();
    }));
    EXPECT_EQ(ui.frame_physicDisplay->y(), ui.frame_msMapEditPos->geometry().bottom() + 1 + 5) << "right below it";
    EXPECT_EQ(ui.chk_physical->text(), QStringLiteral("物理显示"));
    EXPECT_TRUE(ui.chk_physical->isCheckable());
    const QLabel *const letters[4] = {ui.label_22, ui.label_24, ui.label_25, ui.label_26};
    const char *const texts[4] = {"X", "Y", "W", "H"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(letters[i]->text(), QLatin1String(texts[i]));
    QWidget *next = ui.frame_msMapEditPos->lastInTabOrder();
    for (int step = 0; step < 3 && next != ui.chk_physical; ++step)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, ui.chk_physical) << "the row follows the position row in the tab order";

    editor->selectRecord(recordNamed(QStringLiteral("Screen1")));
    EXPECT_TRUE(ui.frame_physicDisplay->isHidden());
}

// Opening paints the form once, with its records: the canvases' native
// windows made while the fields show do not have a half-shown form painted.
TEST_F(MonitorEditTest, OpeningPaintsTheFormOnce)
{
    addOutput(QStringLiteral("Output1"), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    addScreen(QStringLiteral("Screen1"), OvPointRectGeometry::rectAt(0, 0, 480, 270));
    open(false);
    const Ui::OvMonitorEditWidget &ui = editor->form();
    struct PaintCount : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
        int count = 0;
    };
    PaintCount header, field;
    ui.label_monitor->installEventFilter(&header);
    // The name row paints the name field's label.
    ui.frame_msMapEditName->installEventFilter(&field);
    editor->show();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return header.count > 0 && field.count > 0; }));
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(header.count, 1);
    EXPECT_EQ(field.count, 1);
    EXPECT_EQ(ui.listWidget_screen->count(), 1);
}

TEST_F(MonitorEditTest, TheNameAndAddressFieldsRefuseWhatCannotBeRight)
{
    addOutput(QStringLiteral("Output1"), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    open();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    ui.lineEdit_name->setEnabled(true);
    QTest::keyClicks(ui.lineEdit_name, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(ui.lineEdit_name->text(), QStringLiteral("ABCDEFGHIJKLMNO")) << "a sixteenth character is refused";
    EXPECT_EQ(ui.lineEdit_name->toolTip(), QStringLiteral("显示口设备名称最多为15个字符"));

    // The address field comes with its row, which a local output made
    // remote shows, first in its group, right above the output row.
    editor->selectRecord(recordNamed(QStringLiteral("Output1")));
    EXPECT_FALSE(ui.hasDisplayRow());
    ui.chkLocal->click();
    ASSERT_TRUE(ui.hasDisplayRow());
    ASSERT_TRUE(OvTest::waitUntil([&] {
        return ui.frame_msMap_Display->isVisible() && ui.frame_displayOutPut->y() > ui.frame_msMap_Display->y();
    }));
    EXPECT_EQ(ui.frame_displayOutPut->y(), ui.frame_msMap_Display->geometry().bottom() + 1 + 5);
    EXPECT_EQ(editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnFind")), ui.btnFind);
    EXPECT_EQ(ui.label_display->text(), QStringLiteral("显示机:"));
    EXPECT_EQ(ui.lblPwd->text(), QStringLiteral("密码:"));
    EXPECT_EQ(ui.btnFind->text(), QStringLiteral("发现"));
    ui.chkLocal->click();
    EXPECT_TRUE(ui.frame_msMap_Display->isHidden());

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
