#include "displays/OvMonitorEditWidgetUi.h"

#include "displays/OvKeptFrameSpinBox.h"
#include "displays/OvListHeaderBar.h"
#include "displays/OvPaintedFieldRow.h"
#include "widgets/OvPictureButtonFrame.h"
#include "displays/OvStaticTextLabel.h"

#include "kit/OvOrderListWidget.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "stage/OvParamField.h"
#include "stage/OvRenderEditWidget.h"
#include "widgets/OvKeptFrame.h"
#include "widgets/OvKeptScrollBar.h"
#include "widgets/OvLazyListComboBox.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The form's look, set once on its top before any field is made: a sheet of
// its own on a field would give it a style of its own, matched and polished
// apart. Only the backgrounds of whole panels are set on the panels (below).
const char *const formStyle =
    "#scrollArea, #scrollArea_2 { border: none; }\n"
    "QSplitter, QSplitter::handle { background: rgb(60,61,65); }\n"
    "QSplitter::handle { width: 5px; }\n"
    "QLabel { background: transparent; }\n"
    "QGroupBox { background: transparent; border: none; border-top: 1px solid grey; border-radius: 0px;"
    " margin-top: 3ex; }\n"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top center; padding: 0 3px; }\n"
    "#frame_leftPanel, #frame_rightPanel { border: 1px solid #555555; }\n"
    "#frame_monitor, #frame_screen { background: #255085; }\n"
    // Picture buttons are as small as their pictures, whatever the
    // application's push-button rule asks.
    "OvUILIB--OvToolButton { min-height: 0px; min-width: 0px; padding: 0px; }\n"
    // The column of the two lists.
    "#frame_control #frame_3, #frame_control #frame_4 { border: 1px solid #555555; }\n"
    "#frame_control QListWidget { border: none; }\n"
    "#frame_control QListWidget::item:selected:!active { background: transparent; }\n"
    "#frame_control QScrollBar:vertical { background:#2c2d2e; width:18; margin:3px,0px,0px,0px; }\n";

// A property panel, a list or a canvas's frame gives everything inside it
// its background by a sheet of its own: "#panel *" in the form's sheet would
// be tried on every widget of the form, each time looking through all its
// ancestors, where "*" in a panel's own sheet is tried only inside it and
// looks at nothing else. A panel's own sheet wins over the form's, so the
// fields that keep a colour of their own say it there.
const char *const panelStyle =
    "* { background:#3C3D41; }\n"
    // A shade darker than the design blue: white text on it reads at 4.5:1.
    "QPushButton#btnDisplayMark, QPushButton#btn_Correct, QPushButton#btn_MergeFile"
    " { background:#1A6FD6; color:white; border-radius: 2px; }\n";
// The canvases' frames and their scroll bars and tools.
const char *const canvasStyle = "* { background:#2C2D2E; }\n";
// A list's vertical scroll bar is a shade darker than its rows.
const char *const listStyle =
    "* { background:#3C3D41; }\n"
    "QScrollBar:vertical { background:#2c2d2e; }\n";

QFrame *makeFrame(QWidget *parent, const char *name)
{
    auto *frame = new OvUILIB::OvKeptFrame(parent, QFrame::StyledPanel | QFrame::Raised);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

QHBoxLayout *rowLayout(QWidget *frame, int spacing = 6)
{
    auto *row = new QHBoxLayout(frame);
    row->setSpacing(spacing);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QLabel *makeLabel(QWidget *parent, const char *name, int width = -1, int height = -1, int indent = -1,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new OvStaticTextLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (width > 0)
        label->setFixedWidth(width);
    if (height > 0)
        label->setFixedHeight(height);
    if (indent >= 0)
        label->setIndent(indent);
    label->setAlignment(align);
    return label;
}

QLabel *letter(QWidget *parent, const char *name, int width = 25)
{
    return makeLabel(parent, name, width, -1, -1, Qt::AlignCenter);
}

void gap(QHBoxLayout *row, int width)
{
    row->addItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void fill(QBoxLayout *layout, bool vertical = false)
{
    if (vertical)
        layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    else
        layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QSpinBox *spin(QWidget *parent, const char *name, int width, int minHeight, int maxHeight)
{
    auto *box = new OvKeptFrameSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(width);
    box->setMinimumHeight(minHeight);
    box->setMaximumHeight(maxHeight);
    return box;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int width, int minHeight, int maxHeight)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(width);
    edit->setMinimumHeight(minHeight);
    edit->setMaximumHeight(maxHeight);
    return edit;
}

OvUILIB::OvToolButton *toolButton(QWidget *parent, const char *name, int width, int height, bool fixedHeight = true)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    if (fixedHeight) {
        button->setFixedSize(width, height);
    } else {
        button->setMinimumWidth(width);
        button->setMinimumHeight(20);
        button->setMaximumHeight(22);
    }
    return button;
}

QPushButton *blueButton(QWidget *parent, const char *name, int width)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 23);
    return button;
}

// Its list is made when it first opens (see OvLazyListComboBox).
QComboBox *comboBox(QWidget *parent, const char *name, int width)
{
    auto *box = new OvUILIB::OvLazyListComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(width);
    box->setMaximumWidth(width);
    box->setMinimumHeight(20);
    box->setMaximumHeight(22);
    box->setMinimumContentsWidth(160);
    return box;
}

// A list made without a parent (`list`) is set up, put in `column` and
// given its sheet there: made inside the styled form, the list, its
// viewport and each of its scroll bars (the one it makes and the kept one
// that replaces it) would each match the form's sheets while being made,
// only for the polish to drop those rules and match them again. Its sheet
// is set once it is placed: set before, on a list of its own style, the
// placing would polish all of it again at once.
template <class List>
List *placeList(List *list, const char *name, QVBoxLayout *column)
{
    list->setObjectName(QLatin1String(name));
    list->setVerticalScrollBar(new OvUILIB::OvKeptScrollBar(Qt::Vertical, nullptr));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAlternatingRowColors(false);
    column->addWidget(list);
    list->setStyleSheet(QLatin1String(listStyle));
    return list;
}

// A row of the mapping panel: at least 574 wide and 25 high.
QFrame *panelRow(QWidget *parent, const char *name, int minWidth = 574, int minHeight = 25)
{
    QFrame *row = makeFrame(parent, name);
    row->setMinimumSize(minWidth, minHeight);
    return row;
}

QFrame *pageRow(QWidget *parent, const char *name)
{
    QFrame *row = makeFrame(parent, name);
    row->setFixedHeight(26);
    return row;
}

// A page row that paints its texts, fields and picture buttons.
OvPaintedFieldRow *paintedPageRow(QWidget *parent, const char *name)
{
    auto *row = new OvPaintedFieldRow(parent, QLatin1String(name), QFrame::StyledPanel | QFrame::Raised);
    row->setFixedHeight(26);
    return row;
}

// A row of a check button and four lettered spin boxes; `names` holds each
// letter's and box's name.
QFrame *positionRow(QWidget *parent, const char *frameName, const char *checkName, const char *const *names,
                    QLabel **letters, QSpinBox **boxes, OvUILIB::OvToolButton **check)
{
    QFrame *rowFrame = panelRow(parent, frameName);
    auto *row = rowLayout(rowFrame);
    *check = toolButton(rowFrame, checkName, 80, 22, false);
    (*check)->setFixedWidth(80);
    row->addWidget(*check);
    for (int i = 0; i < 4; ++i) {
        letters[i] = letter(rowFrame, names[2 * i]);
        boxes[i] = spin(rowFrame, names[2 * i + 1], 86, 10, 20);
        row->addWidget(letters[i]);
        row->addWidget(boxes[i]);
    }
    fill(row);
    return rowFrame;
}

// A panel row that paints its texts (and fields): at least 574 wide and 25
// high, as panelRow.
OvPaintedFieldRow *paintedPanelRow(QWidget *parent, const char *name, int minWidth = 574)
{
    auto *row = new OvPaintedFieldRow(parent, QLatin1String(name), QFrame::StyledPanel | QFrame::Raised);
    row->setMinimumSize(minWidth, 25);
    return row;
}

// The position row of the mapping panel, painting what the lettered row
// above holds as widgets: its lead, its letters and its four boxes.
OvPaintedFieldRow *paintedPositionRow(QWidget *parent, const char *frameName, const char *leadName,
                                      const char *const *names)
{
    OvPaintedFieldRow *rowFrame = paintedPanelRow(parent, frameName);
    auto *row = rowLayout(rowFrame);
    row->addItem(rowFrame->addText(QLatin1String(leadName), QSize(80, 20), Qt::AlignLeft | Qt::AlignVCenter, 0));
    for (int i = 0; i < 4; ++i) {
        row->addItem(rowFrame->addText(QLatin1String(names[2 * i]), QSize(25, 0), Qt::AlignCenter));
        row->addItem(rowFrame->addField(QLatin1String(names[2 * i + 1]), QSize(86, 20)));
    }
    fill(row);
    return rowFrame;
}

// A row made after the form: put in its group's layout at `index`, hidden
// (whoever needs it shows it), and after `after` in the tab order.
void placeRow(QWidget *group, QFrame *row, int index, QWidget *after, std::initializer_list<QWidget *> chain)
{
    row->hide();
    static_cast<QVBoxLayout *>(group->layout())->insertWidget(index, row);
    for (QWidget *next : chain) {
        QWidget::setTabOrder(after, next);
        after = next;
    }
}

} // namespace

namespace Ui {
void OvMonitorEditWidget::setupUi(QWidget *editor)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(QStringLiteral("OvMonitorEditWidget"));
    editor->resize(1330, 656);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor->setStyleSheet(QLatin1String(formStyle));
    auto *top = new QHBoxLayout(editor);
    top->setSpacing(4);
    top->setContentsMargins(0, 0, 0, 2);
    setupControlColumn(editor, top);

    splitter_Edit = new QSplitter(Qt::Horizontal, editor);
    splitter_Edit->setObjectName(QStringLiteral("splitter_Edit"));
    splitter_Edit->setMinimumWidth(500);
    splitter_Edit->setOpaqueResize(true);
    splitter_Edit->setHandleWidth(12);
    splitter_Edit->setChildrenCollapsible(false);
    top->addWidget(splitter_Edit);
    // Both sides join the splitter empty: a side added beside a filled one
    // would have the splitter measure every field of that one.
    frame_msMapEdit = makeFrame(splitter_Edit, "frame_msMapEdit");
    frame_screenEffect = makeFrame(splitter_Edit, "frame_screenEffect");
    setupMappingSide();
    setupLayoutSide();

    retranslateUi(editor);
    specialStacked->setCurrentWidget(page_2);
    QMetaObject::connectSlotsByName(editor);
}

QSpinBox *OvMonitorEditWidget::fieldEditor(const QString &name) const
{
    for (OvPaintedFieldRow *row : {frame_msMapEditPos, frame_rotate, frame_pos, frame_size})
        if (QSpinBox *box = row->editor(name))
            return box;
    return nullptr;
}

void OvMonitorEditWidget::setupControlColumn(QWidget *editor, QHBoxLayout *top)
{
    frame_control = makeFrame(editor, "frame_control");
    frame_control->setFixedWidth(150);
    frame_control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(frame_control);
    column->setSpacing(8);
    column->setContentsMargins(0, 0, 0, 0);

    frame_3 = makeFrame(frame_control, "frame_3");
    frame_3->setMinimumHeight(250);
    auto *outputs = new QVBoxLayout(frame_3);
    outputs->setSpacing(0);
    outputs->setContentsMargins(0, 0, 0, 0);
    frame_monitor = new OvListHeaderBar(frame_3, QStringLiteral("frame_monitor"), {QStringLiteral("btnAddMonitor")});
    label_monitor = makeLabel(frame_monitor, "label_monitor");
    frame_monitor->setTitle(label_monitor);
    outputs->addWidget(frame_monitor);
    listWidget_monitor = placeList(new QListWidget, "listWidget_monitor", outputs);
    column->addWidget(frame_3, 4);

    frame_4 = makeFrame(frame_control, "frame_4");
    frame_4->setMinimumHeight(360);
    auto *screens = new QVBoxLayout(frame_4);
    screens->setSpacing(0);
    screens->setContentsMargins(0, 0, 0, 0);
    frame_screen = new OvListHeaderBar(
        frame_4, QStringLiteral("frame_screen"),
        {QStringLiteral("btnMoveDown"), QStringLiteral("btnMoveUp"), QStringLiteral("btnAddScreen")});
    label_screen = makeLabel(frame_screen, "label_screen");
    frame_screen->setTitle(label_screen);
    screens->addWidget(frame_screen);
    listWidget_screen = placeList(new OvUILIB::OvOrderListWidget, "listWidget_screen", screens);
    column->addWidget(frame_4, 6);
    top->addWidget(frame_control);
}

void OvMonitorEditWidget::setupMappingSide()
{
    auto *side = new QVBoxLayout(frame_msMapEdit);
    side->setSpacing(10);
    side->setContentsMargins(7, 0, 0, 0);
    groupBox = new QGroupBox(frame_msMapEdit);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *group = new QVBoxLayout(groupBox);
    group->setContentsMargins(0, 15, 0, 0);
    frame_5 = makeFrame(groupBox, "frame_5");
    frame_5->setStyleSheet(QLatin1String(canvasStyle));
    frame_5->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *canvasBox = new QVBoxLayout(frame_5);
    canvasBox->setContentsMargins(0, 0, 0, 0);
    renderWidget_msMapEdit = new OvRenderEditWidget(frame_5);
    renderWidget_msMapEdit->setObjectName(QStringLiteral("renderWidget_msMapEdit"));
    // The canvas editor comes with a sheet of its own, which this one replaces.
    renderWidget_msMapEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    canvasBox->addWidget(renderWidget_msMapEdit);
    group->addWidget(frame_5);
    side->addWidget(groupBox, 1);

    frame_leftPanel = makeFrame(frame_msMapEdit, "frame_leftPanel");
    frame_leftPanel->setFixedHeight(168);
    auto *panel = new QVBoxLayout(frame_leftPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    // Made without a parent and placed, as the lists are (placeList).
    scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    panel->addWidget(scrollArea);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setMinimumWidth(574);
    // Placed while still empty: moving a filled panel into the styled form
    // would polish every field of it a second time.
    scrollArea->setWidget(scrollAreaWidgetContents);
    scrollAreaWidgetContents->setStyleSheet(QLatin1String(panelStyle));
    setupMappingPanel();
    side->addWidget(frame_leftPanel);
}

void OvMonitorEditWidget::setupMappingPanel()
{
    QWidget *contents = scrollAreaWidgetContents;
    auto *rows = new QVBoxLayout(contents);
    rows->setSpacing(5);
    rows->setContentsMargins(0, 11, 0, 5);
    const Qt::Alignment rowLabelAlign = Qt::AlignLeft | Qt::AlignVCenter;

    frame_msMapEditName = paintedPanelRow(contents, "frame_msMapEditName");
    auto *name = rowLayout(frame_msMapEditName);
    name->addItem(frame_msMapEditName->addText(QStringLiteral("label_14"), QSize(80, 20), rowLabelAlign, 0));
    lineEdit_name = lineEdit(frame_msMapEditName, "lineEdit_name", 185, 20, 22);
    frame_9 = makeFrame(frame_msMapEditName, "frame_9");
    frame_9->setFixedWidth(187);
    auto *local = rowLayout(frame_9, 0);
    gap(local, 17);
    chkLocal = toolButton(frame_9, "chkLocal", 51, 22, false);
    local->addWidget(chkLocal);
    gap(local, 97);
    btnDisplayMark = blueButton(frame_msMapEditName, "btnDisplayMark", 72);
    name->addWidget(lineEdit_name);
    name->addWidget(frame_9);
    name->addWidget(btnDisplayMark);
    fill(name);
    rows->addWidget(frame_msMapEditName);

    frame_10 = makeFrame(contents, "frame_10");
    auto *group = new QVBoxLayout(frame_10);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(5);

    // The display-machine row is made when a remote output first shows it.
    frame_msMap_Display = frame = nullptr;
    label_display = lblPwd = nullptr;
    lineEdit_ip = nullptr;
    frmPwd = nullptr;
    btnFind = nullptr;

    // The display-output row is made when an output first shows it.
    frame_displayOutPut = nullptr;
    label_3 = label_21 = nullptr;
    comboBox_output = comboBox_SplicingMode = nullptr;
    btnW2Setting = nullptr;

    const char *const posNames[8] = {"label_6", "spinBox_left_x", "label_7", "spinBox_left_y",
                                     "label_8", "spinBox_left_w", "label_9", "spinBox_left_h"};
    frame_msMapEditPos = paintedPositionRow(frame_10, "frame_msMapEditPos", "label_4", posNames);
    group->addWidget(frame_msMapEditPos);
    // The physical-area row is made when an output first shows it.
    frame_physicDisplay = nullptr;
    chk_physical = nullptr;
    label_22 = label_24 = label_25 = label_26 = nullptr;
    spinBox_phy_x = spinBox_phy_y = spinBox_phy_w = spinBox_phy_h = nullptr;

    frame_msMap_rotate = panelRow(frame_10, "frame_msMap_rotate", 574, 26);
    auto *rotate = rowLayout(frame_msMap_rotate);
    label_rotate = makeLabel(frame_msMap_rotate, "label_rotate", 100, -1, 14, rowLabelAlign);
    lineEdit_rotate = lineEdit(frame_msMap_rotate, "lineEdit_rotate", 50, 20, 22);
    lineEdit_rotate->setAlignment(Qt::AlignCenter);
    rotate->addWidget(label_rotate);
    rotate->addWidget(lineEdit_rotate);
    fill(rotate);
    group->addWidget(frame_msMap_rotate);

    rows->addWidget(frame_10);
    fill(rows, true);
}

void OvMonitorEditWidget::setupLayoutSide()
{
    auto *side = new QVBoxLayout(frame_screenEffect);
    side->setSpacing(10);
    side->setContentsMargins(0, 0, 0, 0);
    groupBox_2 = new QGroupBox(frame_screenEffect);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *group = new QVBoxLayout(groupBox_2);
    group->setContentsMargins(0, 15, 0, 0);
    frame_screenEffectWidget = makeFrame(groupBox_2, "frame_screenEffectWidget");
    frame_screenEffectWidget->setStyleSheet(QLatin1String(canvasStyle));
    auto *canvasBox = new QVBoxLayout(frame_screenEffectWidget);
    canvasBox->setContentsMargins(0, 0, 0, 0);
    renderWidget_ScreenEffectEdit = new OvRenderEditWidget(frame_screenEffectWidget);
    renderWidget_ScreenEffectEdit->setObjectName(QStringLiteral("renderWidget_ScreenEffectEdit"));
    renderWidget_ScreenEffectEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    renderWidget_ScreenEffectEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    canvasBox->addWidget(renderWidget_ScreenEffectEdit);
    group->addWidget(frame_screenEffectWidget);
    side->addWidget(groupBox_2, 1);

    frame_rightPanel = makeFrame(frame_screenEffect, "frame_rightPanel");
    frame_rightPanel->setFixedHeight(168);
    auto *panel = new QVBoxLayout(frame_rightPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    scrollArea_2 = new QScrollArea;
    scrollArea_2->setObjectName(QStringLiteral("scrollArea_2"));
    scrollArea_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_2->setWidgetResizable(true);
    panel->addWidget(scrollArea_2);
    scrollAreaWidgetContents_2 = new QWidget();
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    scrollArea_2->setWidget(scrollAreaWidgetContents_2);
    scrollAreaWidgetContents_2->setStyleSheet(QLatin1String(panelStyle));
    setupLayoutPanel();
    side->addWidget(frame_rightPanel);
}

void OvMonitorEditWidget::setupLayoutPanel()
{
    QWidget *contents = scrollAreaWidgetContents_2;
    auto *rows = new QVBoxLayout(contents);
    rows->setSpacing(6);
    const Qt::Alignment rowLabelAlign = Qt::AlignLeft | Qt::AlignVCenter;

    frame_Correct = paintedPanelRow(contents, "frame_Correct", 575);
    auto *correct = rowLayout(frame_Correct);
    correct->addItem(frame_Correct->addText(QStringLiteral("label_23"), QSize(106, 20), rowLabelAlign, 14));
    cmb_Correct = comboBox(frame_Correct, "cmb_Correct", 120);
    btnRestoreSpecial = toolButton(frame_Correct, "btnRestoreSpecial", 14, 14);
    btn_Correct = blueButton(frame_Correct, "btn_Correct", 110);
    correct->addWidget(cmb_Correct);
    gap(correct, 20);
    correct->addWidget(btnRestoreSpecial);
    correct->addWidget(btn_Correct);
    fill(correct);
    rows->addWidget(frame_Correct);

    // The merge-file row is made when a screen of that correction first
    // shows it.
    frame_MergeFile = nullptr;
    label_27 = nullptr;
    edit_MergeFile = nullptr;
    btn_MergeFile = nullptr;

    specialStacked = new QStackedWidget(contents);
    specialStacked->setObjectName(QStringLiteral("specialStacked"));
    // The pages are made inside the stack for the same reason.
    page = new QWidget(specialStacked);
    page->setObjectName(QStringLiteral("page"));
    // The first page the stack takes is shown at once, which polishes and
    // lays out all of it: it joins empty, and its rows are polished and laid
    // out once, when the form first shows.
    specialStacked->addWidget(page);
    auto *pageRows = new QVBoxLayout(page);
    pageRows->setContentsMargins(0, 0, 0, 0);
    pageRows->setSpacing(6);

    const Qt::Alignment letterAlign = Qt::AlignLeft | Qt::AlignVCenter;
    frame_rotate = paintedPageRow(page, "frame_rotate");
    auto *rotate = rowLayout(frame_rotate);
    rotate->addItem(frame_rotate->addText(QStringLiteral("label_rotate_2"), QSize(106, 20), rowLabelAlign, 14));
    rotate->addItem(frame_rotate->addField(QStringLiteral("spin_right_angle"), QSize(87, 20)));
    frame_rotate->field(QStringLiteral("spin_right_angle"))->setRange(0, 359);
    rotate->addItem(frame_rotate->addText(QStringLiteral("label_degree"), QSize(0, 0), letterAlign));
    gap(rotate, 10);
    rotate->addItem(frame_rotate->addButton(QStringLiteral("pBtnResetAngle"), QSize(14, 14)));
    fill(rotate);
    pageRows->addWidget(frame_rotate);

    frame_pos = paintedPageRow(page, "frame_pos");
    // The page's rows paint their fields with one look box.
    frame_pos->shareLookWith(frame_rotate);
    auto *pos = rowLayout(frame_pos);
    pos->addItem(frame_pos->addText(QStringLiteral("label_pos"), QSize(86, 20), rowLabelAlign, 14));
    pos->addItem(frame_pos->addText(QStringLiteral("label_xPos"), QSize(20, 20), letterAlign));
    pos->addItem(frame_pos->addField(QStringLiteral("spin_right_x"), QSize(87, 20)));
    gap(pos, 40);
    pos->addItem(frame_pos->addText(QStringLiteral("label_yPos"), QSize(20, 20), letterAlign));
    pos->addItem(frame_pos->addField(QStringLiteral("spin_right_y"), QSize(87, 20)));
    fill(pos);
    pageRows->addWidget(frame_pos);

    frame_size = paintedPageRow(page, "frame_size");
    frame_size->shareLookWith(frame_rotate);
    auto *size = rowLayout(frame_size);
    size->addItem(frame_size->addText(QStringLiteral("label_size"), QSize(86, 20), rowLabelAlign, 14));
    size->addItem(frame_size->addText(QStringLiteral("label_width"), QSize(20, 20), letterAlign));
    size->addItem(frame_size->addField(QStringLiteral("spin_right_w"), QSize(87, 20)));
    gap(size, 40);
    size->addItem(frame_size->addText(QStringLiteral("label_hight"), QSize(20, 20), letterAlign));
    size->addItem(frame_size->addField(QStringLiteral("spin_right_h"), QSize(87, 20)));
    gap(size, 10);
    size->addItem(frame_size->addButton(QStringLiteral("pBtnResize"), QSize(14, 14)));
    gap(size, 10);
    size->addItem(frame_size->addButton(QStringLiteral("pBtnRestoreFromLeft"), QSize(18, 18)));
    fill(size);
    pageRows->addWidget(frame_size);

    frame_info = pageRow(page, "frame_info");
    auto *info = rowLayout(frame_info);
    label_physicsSize = makeLabel(frame_info, "label_physicsSize");
    fill(info);
    info->addWidget(label_physicsSize);
    fill(info);
    pageRows->addWidget(frame_info);

    page_2 = new QWidget(specialStacked);
    page_2->setObjectName(QStringLiteral("page_2"));
    frame_2 = frame_6 = frame_7 = frame_8 = nullptr;
    label = label_2 = label_10 = label_11 = label_12 = label_13 = nullptr;
    label_15 = label_16 = label_17 = label_18 = label_19 = label_20 = nullptr;
    spin_p1_x = spin_p1_y = spin_p2_x = spin_p2_y = spin_p3_x = spin_p3_y = spin_p4_x = spin_p4_y = nullptr;
    specialStacked->addWidget(page_2);
    rows->addWidget(specialStacked);
}

void OvMonitorEditWidget::buildDisplayRow()
{
    if (hasDisplayRow())
        return;
    QFrame *row = panelRow(frame_10, "frame_msMap_Display");
    auto *display = rowLayout(row);
    label_display = makeLabel(row, "label_display", 80, 20, 0, Qt::AlignLeft | Qt::AlignVCenter);
    lineEdit_ip = new QLineEdit(row);
    lineEdit_ip->setObjectName(QStringLiteral("lineEdit_ip"));
    lineEdit_ip->setFixedSize(185, 22);
    lineEdit_ip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame = makeFrame(row, "frame");
    frame->setFixedWidth(180);
    auto *password = rowLayout(frame, 10);
    lblPwd = makeLabel(frame, "lblPwd", 40, 20);
    frmPwd = new OvPasswordWidget(frame);
    frmPwd->setObjectName(QStringLiteral("frmPwd"));
    password->addWidget(lblPwd);
    password->addWidget(frmPwd, 1);
    btnFind = toolButton(row, "btnFind", 40, 22, false);
    display->addWidget(label_display);
    display->addWidget(lineEdit_ip);
    gap(display, 17);
    display->addWidget(frame);
    gap(display, 23);
    display->addWidget(btnFind);
    fill(display);
    // The first row of its group, and after the name row in the tab order.
    placeRow(frame_10, row, 0, btnDisplayMark, {lineEdit_ip, frmPwd, btnFind});
    frame_msMap_Display = row;
    retranslateDisplayRow();
}

void OvMonitorEditWidget::buildOutputRow()
{
    if (hasOutputRow())
        return;
    QFrame *row = panelRow(frame_10, "frame_displayOutPut", 575);
    auto *output = rowLayout(row);
    label_3 = makeLabel(row, "label_3", 80, 20, 0, Qt::AlignLeft | Qt::AlignVCenter);
    comboBox_output = comboBox(row, "comboBox_output", 185);
    btnW2Setting = toolButton(row, "btnW2Setting", 28, 16);
    label_21 = makeLabel(row, "label_21", 70, 20);
    comboBox_SplicingMode = comboBox(row, "comboBox_SplicingMode", 122);
    for (int i = 0; i < 8; ++i)
        comboBox_SplicingMode->addItem(QString());
    output->addWidget(label_3);
    output->addWidget(comboBox_output);
    gap(output, 17);
    output->addWidget(btnW2Setting);
    gap(output, 22);
    output->addWidget(label_21);
    output->addWidget(comboBox_SplicingMode);
    fill(output);
    // Above the position row, and before its fields in the tab order: after
    // the display-machine row's, or the name row's when that is not made.
    placeRow(frame_10, row, frame_10->layout()->indexOf(frame_msMapEditPos),
             hasDisplayRow() ? static_cast<QWidget *>(btnFind) : btnDisplayMark,
             {comboBox_output, btnW2Setting, comboBox_SplicingMode});
    frame_displayOutPut = row;
    retranslateOutputRow();
}

void OvMonitorEditWidget::buildMergeRow()
{
    if (hasMergeRow())
        return;
    QWidget *contents = scrollAreaWidgetContents_2;
    QFrame *row = makeFrame(contents, "frame_MergeFile");
    row->setMinimumHeight(25);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *merge = rowLayout(row);
    label_27 = makeLabel(row, "label_27", 106, 20, 14, Qt::AlignLeft | Qt::AlignVCenter);
    edit_MergeFile = new QLineEdit(row);
    edit_MergeFile->setObjectName(QStringLiteral("edit_MergeFile"));
    edit_MergeFile->setFixedSize(220, 23);
    btn_MergeFile = blueButton(row, "btn_MergeFile", 60);
    merge->addWidget(label_27);
    merge->addWidget(edit_MergeFile);
    gap(merge, 20);
    merge->addWidget(btn_MergeFile);
    fill(merge);
    // Below the correction row, and after its button in the tab order.
    placeRow(contents, row, contents->layout()->indexOf(frame_Correct) + 1, btn_Correct,
             {edit_MergeFile, btn_MergeFile});
    frame_MergeFile = row;
    retranslateMergeRow();
}

void OvMonitorEditWidget::buildPhysicalRow()
{
    if (hasPhysicalRow())
        return;
    const char *const names[8] = {"label_22", "spinBox_phy_x", "label_24", "spinBox_phy_y",
                                  "label_25", "spinBox_phy_w", "label_26", "spinBox_phy_h"};
    QLabel *letters[4];
    QSpinBox *boxes[4];
    OvUILIB::OvToolButton *check = nullptr;
    QFrame *row = positionRow(frame_10, "frame_physicDisplay", "chk_physical", names, letters, boxes, &check);
    // In its place below the position row, and after it in the tab order.
    placeRow(frame_10, row, frame_10->layout()->indexOf(frame_msMapEditPos) + 1, frame_msMapEditPos->lastInTabOrder(),
             {check, boxes[0], boxes[1], boxes[2], boxes[3]});
    chk_physical = check;
    label_22 = letters[0], label_24 = letters[1], label_25 = letters[2], label_26 = letters[3];
    spinBox_phy_x = boxes[0], spinBox_phy_y = boxes[1], spinBox_phy_w = boxes[2], spinBox_phy_h = boxes[3];
    frame_physicDisplay = row;
    retranslatePhysicalRow();
}

void OvMonitorEditWidget::buildVertexPage()
{
    if (hasVertexPage())
        return;
    auto *pageRows = new QVBoxLayout(page_2);
    pageRows->setContentsMargins(0, 0, 0, 0);
    pageRows->setSpacing(6);
    const char *const frames[4] = {"frame_2", "frame_6", "frame_7", "frame_8"};
    const char *const labels[12] = {"label",    "label_2",  "label_10", "label_11", "label_12", "label_13",
                                    "label_15", "label_16", "label_17", "label_18", "label_19", "label_20"};
    const char *const boxes[8] = {"spin_p1_x", "spin_p1_y", "spin_p2_x", "spin_p2_y",
                                  "spin_p3_x", "spin_p3_y", "spin_p4_x", "spin_p4_y"};
    QFrame **rowFrames[4] = {&frame_2, &frame_6, &frame_7, &frame_8};
    QLabel **rowLabels[12] = {&label,    &label_2,  &label_10, &label_11, &label_12, &label_13,
                              &label_15, &label_16, &label_17, &label_18, &label_19, &label_20};
    QSpinBox **rowBoxes[8] = {&spin_p1_x, &spin_p1_y, &spin_p2_x, &spin_p2_y,
                              &spin_p3_x, &spin_p3_y, &spin_p4_x, &spin_p4_y};
    QFrame *made[4];
    for (int i = 0; i < 4; ++i) {
        QFrame *rowFrame = pageRow(page_2, frames[i]);
        made[i] = rowFrame;
        auto *row = rowLayout(rowFrame);
        *rowLabels[3 * i] = makeLabel(rowFrame, labels[3 * i], 87, -1, 14, Qt::AlignLeft | Qt::AlignVCenter);
        *rowLabels[3 * i + 1] = makeLabel(rowFrame, labels[3 * i + 1]);
        *rowBoxes[2 * i] = spin(rowFrame, boxes[2 * i], 80, 20, 20);
        (*rowBoxes[2 * i])->setFixedHeight(20);
        *rowLabels[3 * i + 2] = makeLabel(rowFrame, labels[3 * i + 2], 15, -1, -1, Qt::AlignRight | Qt::AlignVCenter);
        *rowBoxes[2 * i + 1] = spin(rowFrame, boxes[2 * i + 1], 80, 20, 20);
        (*rowBoxes[2 * i + 1])->setFixedHeight(20);
        row->addWidget(*rowLabels[3 * i]);
        row->addWidget(*rowLabels[3 * i + 1]);
        row->addWidget(*rowBoxes[2 * i]);
        row->addWidget(*rowLabels[3 * i + 2]);
        row->addWidget(*rowBoxes[2 * i + 1]);
        fill(row);
        pageRows->addWidget(rowFrame);
    }
    fill(pageRows, true);
    // The pointers say the page is made only once it is whole.
    for (int i = 0; i < 4; ++i)
        *rowFrames[i] = made[i];
    retranslateVertexPage();
    // Rows made in a page that already shows wait for no later turn.
    if (page_2->isVisible())
        for (QFrame *row : made)
            row->show();
}

} // namespace Ui
