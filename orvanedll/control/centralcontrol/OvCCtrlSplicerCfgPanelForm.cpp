#include "control/centralcontrol/OvCCtrlSplicerCfgPanelForm.h"

#include "control/centralcontrol/OvCCtrlFormParts.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace splicerform_detail {
const QString splicerLook = QStringLiteral(
    "QHeaderView::section{background:#48494c; height:30px; border:none;}"
    "QTreeView::item{height:30px;} QTableWidget::item{height:30px;}"
    "QTreeView::item:selected{background:#304d67; color:#eeeeee;}"
    "QTableWidget{border:1px solid #2A2A2B; background:#3C3D41;}");
} // namespace splicerform_detail
using namespace splicerform_detail;
using namespace CentralControl::FormParts;

void OvCCtrlSplicerCfgPanelForm::setupUi(QWidget *panel)
{
    panel->setObjectName(QStringLiteral("OvCCtrlSplicerCfgPanel"));
    panel->resize(927, 1005);
    panel->setStyleSheet(groupBoxLook + splicerLook);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(panel);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollAreaWidgetContents_2 = new QWidget(scrollArea);
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    // The page's own dark background shows through the scrolled contents.
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea#scrollArea{background:transparent;}"
                                             "QWidget#scrollAreaWidgetContents_2{background:transparent;}"));
    scrollArea->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(scrollAreaWidgetContents_2);
    column->setSpacing(15);
    buildConnectionBox(scrollAreaWidgetContents_2);
    buildCommandBox(scrollAreaWidgetContents_2);
    buildMapBox(scrollAreaWidgetContents_2);
    column->addWidget(groupBox_connect);
    column->addWidget(groupBox_2);
    column->addWidget(groupBox);
    column->addStretch();
    scrollArea->setWidget(scrollAreaWidgetContents_2);
    outer->addWidget(scrollArea);
}

void OvCCtrlSplicerCfgPanelForm::buildConnectionBox(QWidget *contents)
{
    groupBox_connect = new QGroupBox(tr("拼接器"), contents);
    groupBox_connect->setObjectName(QStringLiteral("groupBox_connect"));
    groupBox_connect->setFixedHeight(222);
    auto *grid = new QGridLayout(groupBox_connect);
    grid->setContentsMargins(20, 25, 20, 15);
    cmb_vendor = new QComboBox(groupBox_connect);
    cmb_vendor->setObjectName(QStringLiteral("cmb_vendor"));
    cmb_vendor->setFixedSize(238, 20);
    cmb_type = new QComboBox(groupBox_connect);
    cmb_type->setObjectName(QStringLiteral("cmb_type"));
    cmb_type->setFixedSize(238, 20);
    grid->addWidget(label(tr("厂商:"), groupBox_connect, "label_vendor"), 0, 0);
    grid->addWidget(cmb_vendor, 0, 1, Qt::AlignLeft);
    grid->addWidget(label(tr("型号:"), groupBox_connect, "label_type"), 1, 0);
    grid->addWidget(cmb_type, 1, 1, Qt::AlignLeft);
    auto *modes = new QHBoxLayout;
    rbtn_splicerUdp = radio(QStringLiteral("UDP"), groupBox_connect, "rbtn_splicerUdp");
    rbtn_splicerTcp = radio(QStringLiteral("TCP"), groupBox_connect, "rbtn_splicerTcp");
    rbtn_splicerCom = radio(QStringLiteral("COM"), groupBox_connect, "rbtn_splicerCom");
    btnGroup_SplicerSendMode = new QButtonGroup(groupBox_connect);
    btnGroup_SplicerSendMode->setObjectName(QStringLiteral("btnGroup_SplicerSendMode"));
    for (Radio *button : {rbtn_splicerUdp, rbtn_splicerTcp, rbtn_splicerCom}) {
        btnGroup_SplicerSendMode->addButton(button);
        modes->addWidget(button);
    }
    modes->addStretch();
    rbtn_splicerUdp->setChecked(true);
    grid->addWidget(label(tr("连接方式:"), groupBox_connect, "label_4"), 2, 0);
    grid->addLayout(modes, 2, 1);

    stackedWidget_splicer = new QStackedWidget(groupBox_connect);
    stackedWidget_splicer->setObjectName(QStringLiteral("stackedWidget"));
    page_splicerNet = new QWidget(stackedWidget_splicer);
    page_splicerNet->setObjectName(QStringLiteral("page_splicerNet"));
    auto *net = new QHBoxLayout(page_splicerNet);
    net->setContentsMargins(0, 0, 0, 0);
    lineEdit_splicerAddress = new QLineEdit(page_splicerNet);
    lineEdit_splicerAddress->setObjectName(QStringLiteral("lineEdit_splicerAddress"));
    lineEdit_splicerPort = new QLineEdit(page_splicerNet);
    lineEdit_splicerPort->setObjectName(QStringLiteral("lineEdit_splicerPort"));
    lineEdit_splicerPort->setMaxLength(6);
    net->addWidget(label(QStringLiteral("IP:"), page_splicerNet, "label_address"));
    net->addWidget(lineEdit_splicerAddress);
    net->addWidget(label(tr("端口:"), page_splicerNet, "label_port"));
    net->addWidget(lineEdit_splicerPort);
    net->addStretch();
    page_splicerCom = new QWidget(stackedWidget_splicer);
    page_splicerCom->setObjectName(QStringLiteral("page_splicerCom"));
    auto *com = new QHBoxLayout(page_splicerCom);
    com->setContentsMargins(0, 0, 0, 0);
    cmb_splicerCom = new QComboBox(page_splicerCom);
    cmb_splicerCom->setObjectName(QStringLiteral("cmb_splicerCom"));
    cmb_splicerCom->setMinimumWidth(140);
    cmb_splicerBaudRate = new QComboBox(page_splicerCom);
    cmb_splicerBaudRate->setObjectName(QStringLiteral("cmb_splicerBaudRate"));
    cmb_splicerBaudRate->addItems(baudRates());
    com->addWidget(label(QStringLiteral("COM:"), page_splicerCom, "label_com"));
    com->addWidget(cmb_splicerCom);
    com->addWidget(label(tr("波特率:"), page_splicerCom, "label_baudRate"));
    com->addWidget(cmb_splicerBaudRate);
    com->addStretch();
    stackedWidget_splicer->addWidget(page_splicerNet);
    stackedWidget_splicer->addWidget(page_splicerCom);
    grid->addWidget(stackedWidget_splicer, 3, 1);
}

void OvCCtrlSplicerCfgPanelForm::buildCommandBox(QWidget *contents)
{
    groupBox_2 = new QGroupBox(tr("拼接器联动音频矩阵的指令设置"), contents);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setCheckable(true);
    auto *box = new QHBoxLayout(groupBox_2);
    box->setContentsMargins(10, 25, 10, 10);
    frame_3 = new QFrame(groupBox_2);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    auto *left = new QVBoxLayout(frame_3);
    left->setContentsMargins(0, 0, 0, 0);
    auto *actions = new QHBoxLayout;
    actions->addWidget(label(tr("联动动作:"), frame_3, "label_17"));
    rbtn_switchAudio = radio(tr("切换信号源联动切换音频"), frame_3, "rbtn_switchAudio");
    rbtn_setVolume = radio(tr("设置输出音量"), frame_3, "rbtn_setVolume");
    btnGroup_CmdGroupSwitch = new QButtonGroup(frame_3);
    btnGroup_CmdGroupSwitch->setObjectName(QStringLiteral("btnGroup_CmdGroupSwitch"));
    for (Radio *button : {rbtn_switchAudio, rbtn_setVolume}) {
        button->setMinimumWidth(150);
        btnGroup_CmdGroupSwitch->addButton(button);
        actions->addWidget(button);
    }
    rbtn_switchAudio->setChecked(true);
    left->addLayout(actions);
    auto *listBox = new QWidget(frame_3);
    left->addWidget(listBox);
    auto *editorBox = new QWidget(groupBox_2);
    OvCCtrlCommandForm::setupUi(listBox, editorBox);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget_2"));
    cmdListTree->setFixedSize(425, 330);
    rbtn_tcp->setChecked(true);
    box->addWidget(frame_3);
    box->addWidget(editorBox, 1);
}

QFrame *OvCCtrlSplicerCfgPanelForm::buildMapHalf(QWidget *box, const char *name, const QString &title,
                                                 const QString &hint, QPushButton *&add, QTableWidget *&table,
                                                 const QStringList &headers)
{
    auto *half = new QFrame(box);
    half->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(label(title, half, "label_map"));
    add = addButton(tr("新增"), half, "btn_add");
    head->addStretch();
    head->addWidget(add);
    layout->addLayout(head);
    table = new QTableWidget(0, 4, half);
    table->setHorizontalHeaderLabels(headers);
    for (int column : {1, 2})
        table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {20, 175, 175, 50};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(30);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFixedHeight(180);
    layout->addWidget(table);
    auto *note = label(hint, half, "label_hint");
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    layout->addWidget(note);
    return half;
}

void OvCCtrlSplicerCfgPanelForm::buildMapBox(QWidget *contents)
{
    groupBox = new QGroupBox(tr("拼接器与音频矩阵输入输出的映射"), contents);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setCheckable(true);
    groupBox->setFixedWidth(910);
    auto *halves = new QHBoxLayout(groupBox);
    halves->setContentsMargins(10, 25, 10, 10);
    frame = buildMapHalf(groupBox, "frame", tr("输入映射"), tr("填写输入口的ID号,不填表示相同ID自动映射."),
                         btn_inputAdd, tableWidget_AudioInput,
                         {QString(), tr("拼接器输入"), tr("音频矩阵输入"), tr("操作")});
    btn_inputAdd->setObjectName(QStringLiteral("btn_inputAdd"));
    tableWidget_AudioInput->setObjectName(QStringLiteral("tableWidget_AudioInput"));
    frame_2 = buildMapHalf(groupBox, "frame_2", tr("输出映射"),
                           tr("填写拼接器的窗口ID与音频矩阵输出口的ID号,不填表示相同ID自动映射."), btn_outputAdd,
                           tableWidget_AudioOutput, {QString(), tr("拼接器输出"), tr("音频矩阵输出"), tr("操作")});
    btn_outputAdd->setObjectName(QStringLiteral("btn_outputAdd"));
    tableWidget_AudioOutput->setObjectName(QStringLiteral("tableWidget_AudioOutput"));
    halves->addWidget(frame);
    halves->addWidget(frame_2);
}
