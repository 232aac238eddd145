// The program-file page's form: rows are made in the order the page shows
// them (each frame, its layout, then its widgets and gaps left to right),
// a row joins its group once built and a group joins the contents once its
// rows are built, so the tab order follows the page from top to bottom.
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"

#include "widgets/OvToolButton.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

namespace {

using Button = OvUILIB::OvToolButton;
constexpr int topMargin = 8;
// The rows below a group's title are indented by this much; wider, the
// base rows asked more than the page's narrowest width (341, with its
// scroll bar) and the page scrolled sideways.
constexpr int baseMargin = 12;
constexpr int groupMargin = 20;
const char comboWidth[] = ".OvComboBox{min-width:223px; max-width:223px;}";
const char transparentLook[] = "background:transparent;";

template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void fixedWidth(QWidget *widget, int width)
{
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
}

void fixedHeight(QWidget *widget, int height)
{
    widget->setMinimumHeight(height);
    widget->setMaximumHeight(height);
}

// A row frame with its horizontal layout: panel or flat, raised.
QFrame *row(QWidget *parent, const char *name, bool panel, QHBoxLayout *&layout, int leftMargin, int spacing = 6)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(panel ? QFrame::StyledPanel : QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    layout = new QHBoxLayout(frame);
    layout->setSpacing(spacing);
    layout->setContentsMargins(leftMargin, 0, 0, 0);
    return frame;
}

void gap(QHBoxLayout *layout, int width)
{
    layout->addSpacerItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

// A gap that gives way on a narrow page instead of pushing the row wider.
void shrinkableGap(QHBoxLayout *layout, int width)
{
    layout->addSpacerItem(new QSpacerItem(width, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
}

void stretch(QHBoxLayout *layout)
{
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// The caption at a row's left: exactly `width` wide, or at least that wide
// and as wide as its text.
QLabel *caption(QWidget *parent, const char *name, int width, bool exact, QHBoxLayout *layout)
{
    auto *label = named(new QLabel(parent), name);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (exact)
        fixedWidth(label, width);
    else
        label->setMinimumWidth(width);
    layout->addWidget(label);
    return label;
}

Button *button(QWidget *parent, const char *name, QHBoxLayout *layout)
{
    auto *made = named(new Button(parent), name);
    layout->addWidget(made);
    return made;
}

Button *squareButton(QWidget *parent, const char *name, int side, QHBoxLayout *layout)
{
    Button *made = button(parent, name, layout);
    made->setFixedSize(side, side);
    return made;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const char *initial, QHBoxLayout *layout)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setText(QLatin1String(initial));
    edit->setAlignment(Qt::AlignCenter);
    layout->addWidget(edit);
    return edit;
}

OvSlider *slider(QWidget *parent, const char *name, int minimum, int maximum, int value, int width,
                 QHBoxLayout *layout)
{
    auto *made = named(new OvSlider(parent), name);
    made->setOrientation(Qt::Horizontal);
    made->setRange(minimum, maximum);
    made->setValue(value);
    made->setPageStep(0);
    fixedWidth(made, width);
    layout->addWidget(made);
    return made;
}

OvComboBox *combo(QWidget *parent, const char *name, QHBoxLayout *layout)
{
    auto *made = named(new OvComboBox(parent), name);
    made->setFocusPolicy(Qt::ClickFocus);
    made->setStyleSheet(QLatin1String(comboWidth));
    made->setMinimumHeight(22);
    made->setMaximumWidth(223);
    made->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    made->setMinimumContentsLength(180);
    layout->addWidget(made);
    return made;
}

OvDurationEdit *durationEdit(QWidget *parent, const char *name, QHBoxLayout *layout)
{
    auto *edit = named(new OvDurationEdit(parent), name);
    edit->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(edit);
    return edit;
}

// A start or end time: the edit at 160 by 22 at least (its listed maximum
// of 120 lies below), the fetch button and the restore button.
OvDurationEdit *cutEdit(QWidget *parent, const char *name, QHBoxLayout *layout)
{
    OvDurationEdit *edit = durationEdit(parent, name, layout);
    edit->setMinimumSize(160, 22);
    edit->setMaximumWidth(120);
    return edit;
}

QSpinBox *spinBox(QWidget *parent, const char *name, int minimum, int maximum, QHBoxLayout *layout)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(minimum, maximum);
    box->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(box);
    return box;
}

QDoubleSpinBox *clipSpin(QWidget *parent, const char *name, QHBoxLayout *layout)
{
    auto *box = named(new QDoubleSpinBox(parent), name);
    box->setFixedSize(65, 22);
    box->setRange(0.0, 100.0);
    box->setDecimals(2);
    box->setSingleStep(1.0);
    box->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(box);
    return box;
}

QVBoxLayout *groupLayout(const char *name, int spacing = 1)
{
    auto *layout = named(new QVBoxLayout(), name);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A folding group's header: fold button, title, gap, right-hand button.
QFrame *header(QWidget *parent, const char *frameName, Button *&fold, const char *foldName, QLabel *&title,
               const char *titleName, int gapWidth, Button *&right, const char *rightName)
{
    QHBoxLayout *layout = nullptr;
    QFrame *frame = row(parent, frameName, true, layout, 0, 0);
    fold = squareButton(frame, foldName, 18, layout);
    fold->setCheckable(true);
    title = caption(frame, titleName, 90, false, layout);
    gap(layout, gapWidth);
    right = squareButton(frame, rightName, 18, layout);
    stretch(layout);
    return frame;
}

// A slider row of a group: caption, slider from `minimum` to 100, then the
// number box that `addBox` makes.
QFrame *sliderRow(QWidget *parent, const char *frameName, QLabel *&label, const char *labelName, OvSlider *&bar,
                  const char *barName, int minimum, QVBoxLayout *group,
                  const std::function<void(QFrame *, QHBoxLayout *)> &addBox)
{
    QHBoxLayout *layout = nullptr;
    QFrame *made = row(parent, frameName, true, layout, groupMargin);
    label = caption(made, labelName, 75, true, layout);
    bar = slider(made, barName, minimum, 100, 0, 160, layout);
    // The slider gives up to 40 px on the narrowest page rather than
    // pushing the number beside it out of sight.
    bar->setMinimumWidth(120);
    bar->setMaximumWidth(160);
    bar->setSizePolicy(QSizePolicy::Preferred, bar->sizePolicy().verticalPolicy());
    addBox(made, layout);
    stretch(layout);
    group->addWidget(made);
    return made;
}

} // namespace

void OvProgramFileArgPageForm::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("OvProgramFileArgPage"));
    page->resize(533, 1049);
    page->setStyleSheet(QStringLiteral("QDoubleSpinBox#dSpinBox_speedUp::up-button, "
                                       "QDoubleSpinBox#dSpinBox_speedUp::down-button{width:0px;}"));
    verticalLayout = named(new QVBoxLayout(page), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = named(new QScrollArea(page), "scrollArea");
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea, QWidget#scrollAreaWidgetContents{background:#0b0b0b;}"
        "QScrollArea{border:0px;}"
        "OvComboBox{background:#0b0b0b; color:#eeeeee;}"
        // The fields take the work page's dark look: the application's
        // palette gives them a white base under its light text.
        "QLineEdit, QAbstractSpinBox{background:#1c1c1f; color:#f0f0f2; border:1px solid #4a4a4f;"
        " selection-background-color:rgb(55,143,252);}"
        "QLineEdit:focus, QAbstractSpinBox:focus{border-color:#2687fe;}"
        "QLineEdit:disabled, QAbstractSpinBox:disabled{color:#77777b; background:#262628;}"
        "OvComboBox QAbstractItemView{color:#eeeeee; outline:0px; border:1px solid darkgray;"
        " background:#0b0b0b; selection-background-color:rgb(55,143,252);}"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = named(new QWidget(), "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 569, 1496);
    scrollAreaWidgetContents->setMinimumSize(0, 0);
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral(
        ".QFrame{padding-left:4px; background:#1d1d1d; min-height:30px; max-height:30px;}"
        "QFrame{color:#bbbbbb;}"));
    verticalLayout_4 = named(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout_4");
    verticalLayout_4->setSpacing(3);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    QWidget *contents = scrollAreaWidgetContents;

    buildTopRows(contents);
    buildBaseGroup(contents);
    buildFoldingGroups(contents);

    layout_EffectGroup = groupLayout("layout_EffectGroup", 3);
    verticalLayout_4->addLayout(layout_EffectGroup);
    closingSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addSpacerItem(closingSpacer);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void OvProgramFileArgPageForm::buildTopRows(QWidget *contents)
{
    layout_top = groupLayout("layout_top");
    QHBoxLayout *l = nullptr;
    frame_name = row(contents, "frame_name", true, l, topMargin);
    label_13 = caption(frame_name, "label_13", 75, true, l);
    label_mediaName = caption(frame_name, "label_mediaName", 150, true, l);
    label_mediaName->setStyleSheet(QStringLiteral("color:#EEEEEE;"));
    shrinkableGap(l, 80);
    btn_Lock = squareButton(frame_name, "btn_Lock", 16, l);
    btn_Lock->setCheckable(true);
    stretch(l);
    layout_top->addWidget(frame_name);

    frame_layer = row(contents, "frame_layer", false, l, topMargin);
    frame_layer->setLineWidth(0);
    label_15 = caption(frame_layer, "label_15", 75, true, l);
    Button **layerButtons[] = {&btnMoveToTopLayer, &btnMoveToButtonLayer, &btnMoveUpLayer, &btnMoveDownLayer};
    const char *layerNames[] = {"btnMoveToTopLayer", "btnMoveToButtonLayer", "btnMoveUpLayer", "btnMoveDownLayer"};
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            gap(l, 20);
        *layerButtons[index] = squareButton(frame_layer, layerNames[index], 18, l);
        (*layerButtons[index])->setStyleSheet(QLatin1String(transparentLook));
    }
    stretch(l);
    layout_top->addWidget(frame_layer);

    frame_pageTurning = row(contents, "frame_pageTurning", false, l, topMargin, 4);
    frame_pageTurning->setLineWidth(0);
    label_58 = caption(frame_pageTurning, "label_58", 75, true, l);
    btnPrevPage = button(frame_pageTurning, "btnPrevPage", l);
    btnPrevPage->setFixedSize(52, 22);
    btnPrevPage->setIconSize(QSize(16, 16));
    shrinkableGap(l, 12);
    btnNextPage = button(frame_pageTurning, "btnNextPage", l);
    btnNextPage->setFixedSize(52, 22);
    shrinkableGap(l, 6);
    label_59 = caption(frame_pageTurning, "label_59", 38, false, l);
    label_59->setMinimumSize(38, 19);
    label_59->setMaximumWidth(19);
    lineEdit_page = lineEdit(frame_pageTurning, "lineEdit_page", "1", l);
    fixedWidth(lineEdit_page, 45);
    label_60 = caption(frame_pageTurning, "label_60", 25, true, l);
    btnPlayPause = squareButton(frame_pageTurning, "btnPlayPause", 16, l);
    stretch(l);
    layout_top->addWidget(frame_pageTurning);
    verticalLayout_4->addLayout(layout_top);
}

void OvProgramFileArgPageForm::buildBaseGroup(QWidget *contents)
{
    verticalLayout_3 = groupLayout("verticalLayout_3");
    QHBoxLayout *l = nullptr;
    frame = row(contents, "frame", true, l, 0, 1);
    frame->setStyleSheet(QStringLiteral(".QFrame{padding-right:15px; min-height:32px; max-height:32px;}"));
    btnBaseGroup = squareButton(frame, "btnBaseGroup", 20, l);
    label = caption(frame, "label", 32, true, l);
    stretch(l);
    stretch(l);
    verticalLayout_3->addWidget(frame);

    container_base = named(new QWidget(contents), "container_base");
    container_base->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    container_base->setStyleSheet(QStringLiteral("QWidget#container_base{background:transparent;}"));
    verticalLayout_2 = named(new QVBoxLayout(container_base), "verticalLayout_2");
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    QWidget *base = container_base;
    buildBaseCutRows(base);
    buildBasePlayRows(base);
    buildBasePictureRows(base);
    verticalLayout_3->addWidget(container_base);
    verticalLayout_4->addLayout(verticalLayout_3);
}

void OvProgramFileArgPageForm::buildBaseCutRows(QWidget *base)
{
    QHBoxLayout *l = nullptr;
    frame_MainFile = row(base, "frame_MainFile", true, l, groupMargin, 2);
    fixedHeight(frame_MainFile, 32);
    QHBoxLayout *inner = nullptr;
    frame_MainFiled = row(frame_MainFile, "frame_MainFiled", false, inner, 0, 3);
    frame_MainFiled->setLineWidth(0);
    frame_MainFiled->setMinimumHeight(32);
    label_MainFile = named(new QLabel(frame_MainFiled), "label_MainFile");
    label_MainFile->setFixedSize(16, 16);
    label_MainFile->setStyleSheet(
        QStringLiteral("background-image:url(:/settingPanel/Resources/settingPanel/icon_mianfile.png);"));
    inner->addWidget(label_MainFile);
    label_31 = named(new QLabel(frame_MainFiled), "label_31");
    inner->addWidget(label_31);
    l->addWidget(frame_MainFiled);
    btnManFile = button(frame_MainFile, "btnManFile", l);
    fixedHeight(btnManFile, 22);
    stretch(l);
    verticalLayout_2->addWidget(frame_MainFile);

    auto checkRow = [&](const char *frameName, Button *&check, const char *checkName) {
        QFrame *made = row(base, frameName, true, l, baseMargin);
        fixedHeight(made, 32);
        check = button(made, checkName, l);
        check->setMinimumWidth(250);
        stretch(l);
        verticalLayout_2->addWidget(made);
        return made;
    };
    frame_continuePlayProgress =
        checkRow("frame_continuePlayProgress", checkBox_playFromBeginWhenSwitch, "checkBox_playFromBeginWhenSwitch");
    frame_enableTimeCut = checkRow("frame_enableTimeCut", checkBox_enableTimeCut, "checkBox_enableTimeCut");

    frame_enableOutputPage = row(base, "frame_enableOutputPage", true, l, baseMargin, 0);
    checkBox_enableOutputPage = button(frame_enableOutputPage, "checkBox_enableOutputPage", l);
    checkBox_enableOutputPage->setMinimumWidth(100);
    checkBox_enableOutputPage->setCheckable(true);
    label_29 = named(new QLabel(frame_enableOutputPage), "label_29");
    l->addWidget(label_29);
    lineEditPixSize = named(new QLineEdit(frame_enableOutputPage), "lineEditPixSize");
    lineEditPixSize->setMinimumWidth(40);
    lineEditPixSize->setMaximumWidth(70);
    l->addWidget(lineEditPixSize);
    stretch(l);
    verticalLayout_2->addWidget(frame_enableOutputPage);

    frame_officeDispModel = row(base, "frame_officeDispModel", true, l, baseMargin);
    fixedHeight(frame_officeDispModel, 32);
    label_39 = caption(frame_officeDispModel, "label_39", 75, false, l);
    cmbOfficeDispModel = combo(frame_officeDispModel, "cmbOfficeDispModel", l);
    cmbOfficeDispModel->addItem(QString());
    cmbOfficeDispModel->addItem(QString());
    stretch(l);
    verticalLayout_2->addWidget(frame_officeDispModel);

    frame_startPage = row(base, "frame_startPage", false, l, baseMargin);
    fixedHeight(frame_startPage, 30);
    label_62 = caption(frame_startPage, "label_62", 75, true, l);
    for (Button **radio : {&btnAutoStartPage, &btnSpecifyStartPage}) {
        *radio = button(frame_startPage, radio == &btnAutoStartPage ? "btnAutoStartPage" : "btnSpecifyStartPage", l);
        fixedWidth(*radio, 65);
        (*radio)->setIconSize(QSize(16, 16));
        (*radio)->setStyleSheet(QLatin1String(transparentLook));
    }
    label_24 = caption(frame_startPage, "label_24", 15, true, l);
    spinBox_startPage = spinBox(frame_startPage, "spinBox_startPage", 0, 9999, l);
    spinBox_startPage->setValue(1);
    fixedWidth(spinBox_startPage, 70);
    spinBox_startPage->setMinimumHeight(22);
    spinBox_startPage->setAlignment(Qt::AlignCenter);
    label_35 = caption(frame_startPage, "label_35", 35, true, l);
    label_35->setIndent(4);
    stretch(l);
    verticalLayout_2->addWidget(frame_startPage);

    auto cutRow = [&](const char *frameName, QLabel *&label, const char *labelName, OvDurationEdit *&edit,
                      const char *editName, Button *&acquire, const char *acquireName, Button *&restore,
                      const char *restoreName) {
        QFrame *made = row(base, frameName, false, l, baseMargin);
        made->setMinimumHeight(30);
        label = caption(made, labelName, 75, true, l);
        edit = cutEdit(made, editName, l);
        acquire = squareButton(made, acquireName, 20, l);
        restore = squareButton(made, restoreName, 14, l);
        restore->setStyleSheet(QLatin1String(transparentLook));
        stretch(l);
        verticalLayout_2->addWidget(made);
        return made;
    };
    frame_playstart = cutRow("frame_playstart", label_2, "label_2", timeEdit_PlayPos, "timeEdit_PlayPos",
                             btnAcquireStartTime, "btnAcquireStartTime", btnRestoreStartTime, "btnRestoreStartTime");
    frame_playEnd = cutRow("frame_playEnd", label_4, "label_4", timeEdit_PlayEnd, "timeEdit_PlayEnd",
                           btnAcquireEndTime, "btnAcquireEndTime", btnRestoreEndTime, "btnRestoreEndTime");
}

void OvProgramFileArgPageForm::buildBasePlayRows(QWidget *base)
{
    QHBoxLayout *l = nullptr;
    auto lineRow = [&](const char *frameName, QLabel *&label, const char *labelName, OvDurationEdit *&edit,
                       const char *editName) {
        QFrame *made = row(base, frameName, false, l, baseMargin);
        made->setMinimumHeight(30);
        label = caption(made, labelName, 75, true, l);
        edit = durationEdit(made, editName, l);
        fixedWidth(edit, 223);
        edit->setMinimumHeight(22);
        stretch(l);
        verticalLayout_2->addWidget(made);
        return made;
    };
    frame_playstart_2 = lineRow("frame_playstart_2", label_3, "label_3", timeEdit_LineBegin, "timeEdit_LineBegin");
    frame_playstart_3 = lineRow("frame_playstart_3", label_8, "label_8", timeEdit_LineLenth, "timeEdit_LineLenth");

    frame_speedUp = row(base, "frame_speedUp", true, l, baseMargin);
    label_30 = caption(frame_speedUp, "label_30", 75, false, l);
    label_30->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    slider_speedUp = slider(frame_speedUp, "slider_speedUp", 10, 40, 10, 160, l);
    dSpinBox_speedUp = named(new QDoubleSpinBox(frame_speedUp), "dSpinBox_speedUp");
    fixedWidth(dSpinBox_speedUp, 60);
    dSpinBox_speedUp->setMinimumHeight(22);
    dSpinBox_speedUp->setRange(1.0, 4.0);
    dSpinBox_speedUp->setDecimals(1);
    dSpinBox_speedUp->setSingleStep(1.0);
    dSpinBox_speedUp->setAlignment(Qt::AlignCenter);
    l->addWidget(dSpinBox_speedUp);
    stretch(l);
    verticalLayout_2->addWidget(frame_speedUp);

    auto comboRow = [&](const char *frameName, QLabel *&label, const char *labelName) {
        QFrame *made = row(base, frameName, true, l, baseMargin);
        fixedHeight(made, 32);
        label = caption(made, labelName, 75, false, l);
        return made;
    };
    frame_playMode = comboRow("frame_playMode", label_38, "label_38");
    cmbPlayMode = combo(frame_playMode, "cmbPlayMode", l);
    stretch(l);
    verticalLayout_2->addWidget(frame_playMode);

    frame_playMode_2 = comboRow("frame_playMode_2", label_49, "label_49");
    spinBox_playCount = named(new QSpinBox(frame_playMode_2), "spinBox_playCount");
    spinBox_playCount->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spinBox_playCount->setMinimumSize(223, 22);
    spinBox_playCount->setValue(1);
    spinBox_playCount->setAlignment(Qt::AlignCenter);
    spinBox_playCount->setFocusPolicy(Qt::ClickFocus);
    l->addWidget(spinBox_playCount);
    timeEdit_PlayTime = durationEdit(frame_playMode_2, "timeEdit_PlayTime", l);
    timeEdit_PlayTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    timeEdit_PlayTime->setMinimumSize(223, 22);
    stretch(l);
    verticalLayout_2->addWidget(frame_playMode_2);

    frame_endMode = comboRow("frame_endMode", label_21, "label_21");
    cmbEndMode = combo(frame_endMode, "cmbEndMode", l);
    stretch(l);
    verticalLayout_2->addWidget(frame_endMode);

    frame_endMode_2 = comboRow("frame_endMode_2", label_26, "label_26");
    cmbPreplanList = combo(frame_endMode_2, "cmbPreplanList", l);
    fixedWidth(cmbPreplanList, 223);
    cmbPreplanList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbPreplanList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    stretch(l);
    verticalLayout_2->addWidget(frame_endMode_2);
}

void OvProgramFileArgPageForm::buildBasePictureRows(QWidget *base)
{
    QHBoxLayout *l = nullptr;
    frame_volume = row(base, "frame_volume", false, l, baseMargin);
    label_10 = caption(frame_volume, "label_10", 75, true, l);
    label_10->setMinimumHeight(22);
    btnVolumCtrl = squareButton(frame_volume, "btnVolumCtrl", 18, l);
    slider_volume = slider(frame_volume, "slider_volume", 0, 100, 100, 135, l);
    lineEdit_Volume = lineEdit(frame_volume, "lineEdit_Volume", "100", l);
    lineEdit_Volume->setMinimumSize(60, 22);
    lineEdit_Volume->setMaximumSize(40, 22);
    gap(l, 3);
    stretch(l);
    verticalLayout_2->addWidget(frame_volume);

    auto pairRow = [&](const char *frameName, QLabel *&label, const char *labelName, QLabel *&first,
                       const char *firstName, const char *firstText, QLineEdit *&firstEdit, const char *firstEditName,
                       QLabel *&second, const char *secondName, const char *secondText, QLineEdit *&secondEdit,
                       const char *secondEditName) {
        QFrame *made = row(base, frameName, false, l, baseMargin);
        label = caption(made, labelName, 75, true, l);
        label->setFixedSize(75, 22);
        first = caption(made, firstName, 20, true, l);
        first->setFixedSize(20, 22);
        first->setText(QLatin1String(firstText));
        first->setAlignment(Qt::AlignCenter);
        firstEdit = lineEdit(made, firstEditName, "0", l);
        fixedHeight(firstEdit, 22);
        firstEdit->setMaximumWidth(80);
        gap(l, 10);
        second = caption(made, secondName, 20, true, l);
        second->setMinimumHeight(22);
        second->setText(QLatin1String(secondText));
        second->setAlignment(Qt::AlignCenter);
        secondEdit = lineEdit(made, secondEditName, "0", l);
        fixedHeight(secondEdit, 22);
        secondEdit->setMaximumWidth(80);
        stretch(l);
        verticalLayout_2->addWidget(made);
        return made;
    };
    frame_position = pairRow("frame_position", label_5, "label_5", label_6, "label_6", "X", lineEdit_XAxis,
                             "lineEdit_XAxis", label_7, "label_7", "Y", lineEdit_YAxis, "lineEdit_YAxis");
    frame_position->setMinimumHeight(30);
    frame_size = pairRow("frame_size", label_11, "label_11", label_12, "label_12", "W", lineEdit_Width,
                         "lineEdit_Width", label_22, "label_22", "H", lineEdit_Height, "lineEdit_Height");
    fixedHeight(frame_size, 30);
    lineEdit_Height->setFixedSize(80, 22);

    frame_rotate = row(base, "frame_rotate", false, l, baseMargin);
    label_14 = caption(frame_rotate, "label_14", 75, true, l);
    label_14->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lineEdit_Angle = lineEdit(frame_rotate, "lineEdit_Angle", "0", l);
    lineEdit_Angle->setFixedSize(60, 22);
    label_36 = caption(frame_rotate, "label_36", 20, true, l);
    btnRestoreRotate = squareButton(frame_rotate, "btnRestoreRotate", 14, l);
    btnRestoreRotate->setStyleSheet(QLatin1String(transparentLook));
    gap(l, 122);
    stretch(l);
    verticalLayout_2->addWidget(frame_rotate);

    frame_opacity = row(base, "frame_opacity", true, l, baseMargin);
    label_16 = caption(frame_opacity, "label_16", 75, true, l);
    label_16->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    slider_opacity = slider(frame_opacity, "slider_opacity", 0, 100, 100, 135, l);
    lineEdit_Opacity = lineEdit(frame_opacity, "lineEdit_Opacity", "100", l);
    lineEdit_Opacity->setMinimumSize(60, 22);
    lineEdit_Opacity->setMaximumSize(40, 22);
    stretch(l);
    verticalLayout_2->addWidget(frame_opacity);

    frame_2 = row(base, "frame_2", true, l, baseMargin);
    Chk_keepAspect = button(frame_2, "Chk_keepAspect", l);
    Chk_keepAspect->setMinimumWidth(150);
    fixedHeight(Chk_keepAspect, 23);
    Chk_transparent = button(frame_2, "Chk_transparent", l);
    Chk_transparent->setMinimumWidth(120);
    fixedHeight(Chk_transparent, 23);
    stretch(l);
    verticalLayout_2->addWidget(frame_2);

    auto checkRow = [&](const char *frameName, Button *&check, const char *checkName) {
        QFrame *made = row(base, frameName, true, l, baseMargin);
        fixedHeight(made, 32);
        check = button(made, checkName, l);
        check->setMinimumWidth(220);
        stretch(l);
        verticalLayout_2->addWidget(made);
        return made;
    };
    frame_filealpha_enabled_2 = checkRow("frame_filealpha_enabled_2", checkBox_YC, "checkBox_YC");
    frame_filealpha_enabled = checkRow("frame_filealpha_enabled", checkBox_fileAlpha, "checkBox_fileAlpha");
}

void OvProgramFileArgPageForm::buildFoldingGroups(QWidget *contents)
{
    QHBoxLayout *l = nullptr;
    verticalLayout_5 = groupLayout("verticalLayout_5");
    frame_channelMapping = header(contents, "frame_channelMapping", btn_Fold, "btn_Fold", label_EffName,
                                  "label_EffName", 180, btn_ChannelMappingRestore, "btn_ChannelMappingRestore");
    verticalLayout_5->addWidget(frame_channelMapping);
    frame_soundCard = row(contents, "frame_soundCard", true, l, groupMargin);
    frame_soundCard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label_23 = caption(frame_soundCard, "label_23", 75, false, l);
    cmbSoundCard = combo(frame_soundCard, "cmbSoundCard", l);
    stretch(l);
    verticalLayout_5->addWidget(frame_soundCard);
    frame_channel = row(contents, "frame_channel", true, l, groupMargin);
    label_25 = caption(frame_channel, "label_25", 75, false, l);
    btnSoundChannelSet = squareButton(frame_channel, "btnSoundChannelSet", 20, l);
    btnSoundChannelSet->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    stretch(l);
    verticalLayout_5->addWidget(frame_channel);
    verticalLayout_4->addLayout(verticalLayout_5);

    verticalLayout_6 = groupLayout("verticalLayout_6");
    frame_HSLAA = header(contents, "frame_HSLAA", btn_FoldHsLA, "btn_FoldHsLA", label_EffName_2, "label_EffName_2",
                         180, btn_RestoreHSLA, "btn_RestoreHSLA");
    verticalLayout_6->addWidget(frame_HSLAA);
    auto colourRow = [&](const char *frameName, QLabel *&label, const char *labelName, OvSlider *&bar,
                         const char *barName, QSpinBox *&box, const char *boxName) {
        return sliderRow(contents, frameName, label, labelName, bar, barName, -100, verticalLayout_6,
                         [&](QFrame *made, QHBoxLayout *layout) {
                             box = spinBox(made, boxName, -100, 100, layout);
                             box->setFixedSize(60, 22);
                         });
    };
    frame_6 = colourRow("frame_6", label_9, "label_9", slider_L, "slider_L", spin_L, "spin_L");
    frame_8 = colourRow("frame_8", label_17, "label_17", slider_BH, "slider_BH", spin_BH, "spin_BH");
    frame_7 = colourRow("frame_7", label_18, "label_18", slider_DB, "slider_DB", spin_DB, "spin_DB");
    verticalLayout_4->addLayout(verticalLayout_6);

    verticalLayout_8 = groupLayout("verticalLayout_8");
    frame_HSLAA_2 = header(contents, "frame_HSLAA_2", btn_FoldMirror, "btn_FoldMirror", label_EffName_4,
                           "label_EffName_4", 180, btn_RestoreMirror, "btn_RestoreMirror");
    verticalLayout_8->addWidget(frame_HSLAA_2);
    frame_3 = row(contents, "frame_3", true, l, 30, 15);
    checkBox_H = button(frame_3, "checkBox_H", l);
    checkBox_H->setFixedSize(100, 23);
    checkBox_V = button(frame_3, "checkBox_V", l);
    checkBox_V->setFixedSize(100, 23);
    stretch(l);
    verticalLayout_8->addWidget(frame_3);
    verticalLayout_4->addLayout(verticalLayout_8);

    buildClipAndTimeCodeGroups(contents);
}

void OvProgramFileArgPageForm::buildClipAndTimeCodeGroups(QWidget *contents)
{
    QHBoxLayout *l = nullptr;
    verticalLayout_7 = groupLayout("verticalLayout_7");
    frame_CLIP = header(contents, "frame_CLIP", btn_FoldClip, "btn_FoldClip", label_EffName_3, "label_EffName_3", 180,
                        btn_RestoreClip, "btn_RestoreClip");
    verticalLayout_7->addWidget(frame_CLIP);
    frame_cut_mode = row(contents, "frame_cut_mode", true, l, groupMargin);
    btnCutStretch = button(frame_cut_mode, "btnCutStretch", l);
    btnCutStretch->setFixedSize(75, 22);
    stretch(l);
    verticalLayout_7->addWidget(frame_cut_mode);
    frame_mode = row(contents, "frame_mode", false, l, groupMargin);
    fixedHeight(frame_mode, 30);
    frame_mode->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label_63 = caption(frame_mode, "label_63", 75, true, l);
    for (Button **radio : {&radio_Rate, &radio_Pixel}) {
        *radio = button(frame_mode, radio == &radio_Rate ? "radio_Rate" : "radio_Pixel", l);
        (*radio)->setFixedSize(80, 22);
        (*radio)->setIconSize(QSize(16, 16));
        (*radio)->setStyleSheet(QLatin1String(transparentLook));
    }
    stretch(l);
    verticalLayout_7->addWidget(frame_mode);
    auto sideRow = [&](const char *frameName, QLabel *&label, const char *labelName, OvSlider *&bar,
                       const char *barName, QDoubleSpinBox *&box, const char *boxName) {
        return sliderRow(contents, frameName, label, labelName, bar, barName, 0, verticalLayout_7,
                         [&](QFrame *made, QHBoxLayout *layout) { box = clipSpin(made, boxName, layout); });
    };
    frame_5 = sideRow("frame_5", label_19, "label_19", slider_Top, "slider_Top", spin_Top, "spin_Top");
    frame_9 = sideRow("frame_9", label_20, "label_20", slider_Bottom, "slider_Bottom", spin_Bottom, "spin_Bottom");
    frame_10 = sideRow("frame_10", label_27, "label_27", slider_Left, "slider_Left", spin_Left, "spin_Left");
    frame_11 = sideRow("frame_11", label_28, "label_28", slider_Right, "slider_Right", spin_Right, "spin_Right");
    verticalLayout_4->addLayout(verticalLayout_7);

    verticalLayout_10 = groupLayout("verticalLayout_10");
    frame_timecode = header(contents, "frame_timecode", btn_FoldTimeCode, "btn_FoldTimeCode", label_EffName_6,
                            "label_EffName_6", 183, btn_TimeCodeSend, "btn_TimeCodeSend");
    verticalLayout_10->addWidget(frame_timecode);
    frame_timecode_arg0 = row(contents, "frame_timecode_arg0", true, l, groupMargin);
    label_EffName_7 = caption(frame_timecode_arg0, "label_EffName_7", 75, true, l);
    te_timeCodeOffset = named(new OvDurationEdit(frame_timecode_arg0), "te_timeCodeOffset");
    te_timeCodeOffset->setMinimumSize(120, 22);
    te_timeCodeOffset->setMaximumHeight(22);
    // The whole offset fits the field only without the arrows.
    te_timeCodeOffset->setButtonSymbols(QAbstractSpinBox::NoButtons);
    l->addWidget(te_timeCodeOffset);
    stretch(l);
    verticalLayout_10->addWidget(frame_timecode_arg0);
    verticalLayout_4->addLayout(verticalLayout_10);
}

void OvProgramFileArgPageForm::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QStringLiteral("OvProgramFileArgPage"));
    label_13->setText(tr("媒体名称 :"));
    label_15->setText(tr("层级调整 :"));
    label_58->setText(tr("媒体翻页 :"));
    btnPrevPage->setText(tr("上一页"));
    btnNextPage->setText(tr("下一页"));
    label_59->setText(tr("跳转到"));
    label_60->setText(tr("页"));
    label->setText(tr("基础"));
    label_31->setText(tr("已是主文件"));
    btnManFile->setText(tr("设为主文件"));
    checkBox_playFromBeginWhenSwitch->setText(tr("切换时从头开始播放"));
    checkBox_enableTimeCut->setText(tr("启用时间裁剪"));
    checkBox_enableOutputPage->setText(tr("输出页码,字号"));
    label_39->setText(tr("显示模式:"));
    cmbOfficeDispModel->setItemText(0, tr("实时画面"));
    cmbOfficeDispModel->setItemText(1, tr("预览下一页"));
    label_62->setText(tr("开始页码 :"));
    btnAutoStartPage->setText(tr("自动"));
    btnSpecifyStartPage->setText(tr("指定"));
    label_24->setText(tr("第"));
    label_35->setText(tr("页"));
    label_2->setText(tr("开始时间 :"));
    label_4->setText(tr("结束时间 :"));
    label_3->setText(tr("开播时间 :"));
    label_8->setText(tr("播放时长 :"));
    label_30->setText(tr("播放倍速:"));
    label_38->setText(tr("播放模式 :"));
    label_21->setText(tr("结束模式 :"));
    label_10->setText(tr("音量调节 :"));
    label_5->setText(tr("位置 :"));
    label_11->setText(tr("大小 :"));
    label_14->setText(tr("旋转 :"));
    label_36->setText(tr("度"));
    label_16->setText(tr("透明度 :"));
    Chk_keepAspect->setText(tr("保持比例"));
    Chk_transparent->setText(tr("透明"));
    checkBox_YC->setText(tr("启用Y/C伸张"));
    checkBox_fileAlpha->setText(tr("启用透明通道"));
    label_EffName->setText(tr("声道映射"));
    label_EffName_2->setText(tr("色度调整"));
    label_EffName_4->setText(tr("镜像"));
    label_EffName_3->setText(tr("裁剪"));
    label_EffName_6->setText(tr("发送时间码"));
    label_23->setText(tr("声卡 :"));
    label_25->setText(tr("声道 :"));
    label_9->setText(tr("亮度："));
    label_17->setText(tr("饱和度："));
    label_18->setText(tr("对比度："));
    checkBox_H->setText(tr("水平"));
    checkBox_V->setText(tr("垂直"));
    btnCutStretch->setText(tr("拉伸"));
    label_63->setText(tr("方式："));
    radio_Rate->setText(tr("按比例"));
    radio_Pixel->setText(tr("按像素"));
    label_19->setText(tr("上："));
    label_20->setText(tr("下："));
    label_27->setText(tr("左："));
    label_28->setText(tr("右："));
    label_EffName_7->setText(tr("偏移时间："));
    for (QLabel *empty : {label_mediaName, label_29, label_49, label_26})
        empty->setText(QString());
}
