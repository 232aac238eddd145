#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "ui/mainwindow/OvPushButton.h"
#include "ui/mainwindow/OvSlider.h"

#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

OvUILIB::OvToolButton *toolButton(QWidget *parent, const char *name, int width, int height)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(width, height);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

const QString readOutStyle = QStringLiteral("color:#eeeeee;font-size:14px;");

} // namespace

int OvProgramEditWidgetUi::modeTabMinimumWidth(const OvUILIB::OvToolButton *tab)
{
    // The text, with room for the pre-edit tab's has-file mark and its gaps
    // either side, so the text stays centred and whole.
    const int text = tab->fontMetrics().horizontalAdvance(tab->text());
    return std::min(modeTabWidth, text + 2 * (modeTabMarkSide + 2 * modeTabMarkGap));
}

int OvProgramEditWidgetUi::modeTabMarkLeft(int tabWidth, int textWidth)
{
    // 25 pixels in on a full tab; nearer the edge when the text comes near.
    constexpr int fullTabMarkLeft = 25;
    const int textLeft = (tabWidth - textWidth) / 2;
    return std::max(modeTabMarkGap, std::min(fullTabMarkLeft, textLeft - modeTabMarkGap - modeTabMarkSide));
}

namespace {

} // namespace

void OvProgramEditWidgetUi::setupUi(QWidget *panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("uiProgramEditWidget"));
    panel->resize(1001, 559);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panel->setFocusPolicy(Qt::StrongFocus);
    mainLayout = new QVBoxLayout(panel);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    setupHead(panel);
    setupRenderArea(panel);
    setupBottom(panel);
    retranslateUi(panel);
}

void OvProgramEditWidgetUi::setupHead(QWidget *panel)
{
    frame_head = new QFrame(panel);
    frame_head->setObjectName(QStringLiteral("frame_head"));
    frame_head->setFixedHeight(34);
    frame_head->setStyleSheet(QStringLiteral("QFrame#frame_head{background-color:#1d1d1d;}"));
    headLayout = new QHBoxLayout(frame_head);
    headLayout->setContentsMargins(0, 0, 8, 0);
    headLayout->setSpacing(6);

    btnMonitorEdit = toolButton(frame_head, "btnMonitorEdit", 24, 23);
    btnMonitorEdit->hide();
    btn_J4 = toolButton(frame_head, "btn_J4", 37, 24);
    btn_W6 = toolButton(frame_head, "btn_W6", 37, 24);
    for (OvUILIB::OvToolButton *button : {btn_J4, btn_W6}) {
        button->setCheckable(true);
        button->hide();
    }
    J4W6Group = new QButtonGroup(panel);
    J4W6Group->setObjectName(QStringLiteral("J4W6Group"));
    J4W6Group->setExclusive(true);
    J4W6Group->addButton(btn_J4);
    J4W6Group->addButton(btn_W6);

    realModeButton = toolButton(frame_head, "realModeButton", modeTabWidth, 34);
    preModeButton = toolButton(frame_head, "preModeButton", modeTabWidth, 34);
    projectModeGroup = new QButtonGroup(panel);
    projectModeGroup->setObjectName(QStringLiteral("projectModeGroup"));
    projectModeGroup->setExclusive(true);
    for (OvUILIB::OvToolButton *button : {realModeButton, preModeButton}) {
        button->setCheckable(true);
        projectModeGroup->addButton(button);
        // On a narrow stage (the middle column of a 1024 x 768 screen) the
        // two tabs give way, down to what their text needs (retranslateUi).
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    btnKVRed = toolButton(frame_head, "btnKVRed", 25, 21);
    btnKVGreen = toolButton(frame_head, "btnKVGreen", 25, 21);
    btnKVBlue = toolButton(frame_head, "btnKVBlue", 25, 21);

    frame_output = new QFrame(frame_head);
    frame_output->setObjectName(QStringLiteral("frame_output"));
    frame_output->setFixedSize(47, 23);
    frame_output->setStyleSheet(
        QStringLiteral("QFrame#frame_output{background-color:rgb(35,114,212);border-radius:2px;}"));
    auto *outputLayout = new QHBoxLayout(frame_output);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    outputLayout->setSpacing(0);
    btnOutput_Keepprogress = toolButton(frame_output, "btnOutput_Keepprogress", 34, 23);
    line = new QFrame(frame_output);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 15);
    line->setStyleSheet(QStringLiteral("background-color:#ffffff;"));
    btnOutput_menu = toolButton(frame_output, "btnOutput_menu", 12, 23);
    outputLayout->addWidget(btnOutput_Keepprogress);
    outputLayout->addWidget(line);
    outputLayout->addWidget(btnOutput_menu);

    pBtnBlack = toolButton(frame_head, "pBtnBlack", 38, 23);
    pBtnBlack->setCheckable(true);

    headLayout->addWidget(btnMonitorEdit);
    headLayout->addWidget(btn_J4);
    headLayout->addWidget(btn_W6);
    // The tabs share the room with the stretch: up to their full width,
    // the stretch taking the rest.
    headLayout->addWidget(realModeButton, 1);
    headLayout->addWidget(preModeButton, 1);
    headLayout->addStretch(1);
    headLayout->addWidget(btnKVRed);
    headLayout->addWidget(btnKVGreen);
    headLayout->addWidget(btnKVBlue);
    headLayout->addWidget(frame_output);
    headLayout->addWidget(pBtnBlack);
    mainLayout->addWidget(frame_head);
}

void OvProgramEditWidgetUi::setupRenderArea(QWidget *panel)
{
    frame_2 = new QFrame(panel);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setStyleSheet(QStringLiteral("QFrame#frame_2{background-color:#2C2D2E;}"));
    auto *layout = new QVBoxLayout(frame_2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    renderStack = new QStackedWidget(frame_2);
    renderStack->setObjectName(QStringLiteral("renderStack"));
    blackPage = new QWidget(renderStack);
    blackPage->setObjectName(QStringLiteral("blackPage"));
    auto *blackLayout = new QVBoxLayout(blackPage);
    blackLayout->setContentsMargins(0, 0, 0, 0);
    blackLabel = new QLabel(blackPage);
    blackLabel->setObjectName(QStringLiteral("blackLabel"));
    blackLabel->setStyleSheet(QStringLiteral("background-color:black;border:none;"));
    blackLayout->addWidget(blackLabel);
    renderStack->addWidget(blackPage);
    layout->addWidget(renderStack);
    mainLayout->addWidget(frame_2, 1);
}

void OvProgramEditWidgetUi::setupBottom(QWidget *panel)
{
    frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(40);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{background-color:#1d1d1d;border-top:1px solid black;}"));
    bottomLayout = new QHBoxLayout(frame);
    bottomLayout->setContentsMargins(8, 0, 8, 0);
    bottomLayout->setSpacing(8);

    leftGroupLayout = new QHBoxLayout;
    leftGroupLayout->setSpacing(6);
    btnMonitorList = toolButton(frame, "btnMonitorList", 30, 30);
    btnMonitorList->hide();
    btnProgListVisible = new OvPushButton(frame);
    btnProgListVisible->setObjectName(QStringLiteral("btnProgListVisible"));
    btnProgListVisible->setFixedSize(20, 20);
    btnProgListVisible->setCheckable(true);
    btnProgListVisible->hide();
    lblProgName = new QLabel(frame);
    lblProgName->setObjectName(QStringLiteral("lblProgName"));
    lblProgName->setMaximumWidth(130);
    lblProgName->setStyleSheet(readOutStyle);
    lblProgName->hide();
    leftGroupLayout->addWidget(btnMonitorList);
    leftGroupLayout->addWidget(btnProgListVisible);
    leftGroupLayout->addWidget(lblProgName);
    bottomLayout->addLayout(leftGroupLayout);
    bottomLayout->addStretch(1);

    playCtrlbuttonGroup = new QButtonGroup(panel);
    playCtrlbuttonGroup->setObjectName(QStringLiteral("playCtrlbuttonGroup"));
    m_pBtnPause = toolButton(frame, "m_pBtnPause", 28, 28);
    m_pBtnPlay = toolButton(frame, "m_pBtnPlay", 36, 36);
    m_pBtnPlayStop = toolButton(frame, "m_pBtnPlayStop", 28, 28);
    for (OvUILIB::OvToolButton *button : {m_pBtnPause, m_pBtnPlay, m_pBtnPlayStop}) {
        button->setCheckable(true);
        playCtrlbuttonGroup->addButton(button);
        bottomLayout->addWidget(button);
    }
    bottomLayout->addStretch(1);

    volumeLayout = new QHBoxLayout;
    volumeLayout->setSpacing(6);
    btnVolumCtrl = toolButton(frame, "btnVolumCtrl", 18, 18);
    btnVolumCtrl->setCheckable(true);
    volumSlider = new OvSlider(frame);
    volumSlider->setObjectName(QStringLiteral("volumSlider"));
    volumSlider->setOrientation(Qt::Horizontal);
    volumSlider->setFixedWidth(100);
    volumSlider->setRange(0, 100);
    volumSlider->setFocusPolicy(Qt::TabFocus);
    volumeLayout->addWidget(btnVolumCtrl);
    volumeLayout->addWidget(volumSlider);
    bottomLayout->addLayout(volumeLayout);

    QFont readOutFont(QStringLiteral("微软雅黑"));
    lbTcHead = new QLabel(frame);
    lbTcHead->setObjectName(QStringLiteral("lbTcHead"));
    lbTcString = new QLabel(frame);
    lbTcString->setObjectName(QStringLiteral("lbTcString"));
    lbTcString->setMinimumWidth(82);
    for (QLabel *label : {lbTcHead, lbTcString}) {
        label->setFont(readOutFont);
        label->setStyleSheet(readOutStyle);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bottomLayout->addWidget(label);
    }
    mainLayout->addWidget(frame);
}

void OvProgramEditWidgetUi::retranslateUi(QWidget *)
{
    btnMonitorEdit->setToolTip(QCoreApplication::translate("OvProgramEditWidget", "屏幕管理"));
    btnMonitorList->setToolTip(QCoreApplication::translate("OvProgramEditWidget", "屏幕列表"));
    realModeButton->setText(QCoreApplication::translate("OvProgramEditWidget", "实时模式"));
    preModeButton->setText(QCoreApplication::translate("OvProgramEditWidget", "预编模式"));
    for (OvUILIB::OvToolButton *button : {realModeButton, preModeButton})
        button->setMinimumWidth(modeTabMinimumWidth(button));
    lblProgName->setText(QCoreApplication::translate("OvProgramEditWidget", "节目名称"));
    lbTcHead->setText(QCoreApplication::translate("OvProgramEditWidget", "MTC发送:"));
    btn_J4->setText(QStringLiteral("J4"));
    btn_W6->setText(QStringLiteral("W6"));
}
