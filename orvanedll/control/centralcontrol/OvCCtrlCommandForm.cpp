#include "control/centralcontrol/OvCCtrlCommandForm.h"

#include "control/centralcontrol/OvCCtrlFormParts.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace commandform_detail {
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox *combo(const QStringList &items, QWidget *parent, const char *name)
{
    auto *box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}
} // namespace commandform_detail
using namespace commandform_detail;
using namespace CentralControl::FormParts;

const QStringList &OvCCtrlCommandForm::baudRates()
{
    static const QStringList rates{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    return rates;
}

const QStringList &OvCCtrlCommandForm::dataBits()
{
    static const QStringList bits{"5", "6", "7", "8"};
    return bits;
}

const QStringList &OvCCtrlCommandForm::stopBits()
{
    static const QStringList bits{"1", "1.5", "2"};
    return bits;
}

const QStringList &OvCCtrlCommandForm::parities()
{
    static const QStringList names{"None", "Odd", "Even", "Mark", "Space"};
    return names;
}

QString OvCCtrlCommandForm::delayText(int milliseconds)
{
    return milliseconds < 1000 && milliseconds >= 0 ? QStringLiteral("%1").arg(milliseconds, 4, 10, QLatin1Char('0'))
                                                    : QString::number(milliseconds);
}

void OvCCtrlCommandForm::setupUi(QWidget *listBox, QWidget *editorBox)
{
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(10, 20, 10, 10);
    btn_AddCommand = addButton(tr("命令"), listBox, "btn_AddCommand");
    btn_AddDelay = addButton(tr("延时"), listBox, "btn_AddDelay");
    listLayout->addLayout(buttonRow(btn_AddCommand, btn_AddDelay));
    cmdListTree = named(new QTreeView(listBox), "cmdListTree");
    cmdListTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdListTree->setHeaderHidden(true);
    cmdListTree->setIndentation(0);
    cmdListTree->setItemsExpandable(false);
    cmdListTree->setRootIsDecorated(false);
    cmdListTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLayout->addWidget(cmdListTree);

    auto *editorLayout = new QVBoxLayout(editorBox);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(editorBox), "stackedWidget");
    page_normalSet = named(new QWidget(stackedWidget), "page_normalSet");
    page_delaySet = named(new QWidget(stackedWidget), "page_delaySet");
    stackedWidget->addWidget(page_normalSet);
    stackedWidget->addWidget(page_delaySet);
    editorLayout->addWidget(stackedWidget);

    frame_detail = named(new QFrame(page_normalSet), "frame_detail");
    auto *pageLayout = new QVBoxLayout(page_normalSet);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(frame_detail);
    auto *grid = new QGridLayout(frame_detail);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    label_cmdName = named(new QLabel(tr("命令名称:"), frame_detail), "label_8");
    lineEdit_cmdName = named(new QLineEdit(frame_detail), "lineEdit_cmdName");
    lineEdit_cmdName->setMaxLength(6);
    grid->addWidget(label_cmdName, 0, 0);
    grid->addWidget(lineEdit_cmdName, 0, 1);

    label_connect = named(new QLabel(tr("连接方式:"), frame_detail), "label_4");
    auto *modes = new QHBoxLayout;
    rbtn_udp = radio(QStringLiteral("UDP"), frame_detail, "rbtn_udp");
    rbtn_tcp = radio(QStringLiteral("TCP"), frame_detail, "rbtn_tcp");
    rbtn_com = radio(QStringLiteral("COM"), frame_detail, "rbtn_com");
    btnGroup_SendMode = named(new QButtonGroup(frame_detail), "btnGroup_SendMode");
    for (Radio *button : {rbtn_udp, rbtn_tcp, rbtn_com}) {
        btnGroup_SendMode->addButton(button);
        modes->addWidget(button);
    }
    modes->addStretch();
    rbtn_udp->setChecked(true);
    grid->addWidget(label_connect, 1, 0);
    grid->addLayout(modes, 1, 1);

    stkWidget_connectMode = named(new QStackedWidget(frame_detail), "stkWidget_connectMode");
    page_netcfg = named(new QWidget(stkWidget_connectMode), "page_netcfg");
    auto *net = new QHBoxLayout(page_netcfg);
    net->setContentsMargins(0, 0, 0, 0);
    label_ip = named(new QLabel(QStringLiteral("IP:"), page_netcfg), "label_5");
    lineEdit_ip = named(new QLineEdit(page_netcfg), "lineEdit_ip");
    lineEdit_port = named(new QLineEdit(page_netcfg), "lineEdit_port");
    lineEdit_port->setPlaceholderText(tr("端口"));
    lineEdit_port->setMaxLength(6);
    lineEdit_port->setFixedWidth(70);
    net->addWidget(label_ip);
    net->addWidget(lineEdit_ip);
    net->addWidget(lineEdit_port);
    page_comcfg = named(new QWidget(stkWidget_connectMode), "page_comcfg");
    auto *com = new QHBoxLayout(page_comcfg);
    com->setContentsMargins(0, 0, 0, 0);
    label_com = named(new QLabel(QStringLiteral("COM:"), page_comcfg), "label_11");
    cmb_com = named(new QComboBox(page_comcfg), "cmb_com");
    cmb_com->setMinimumWidth(140);
    label_baud = named(new QLabel(tr("波特率:"), page_comcfg), "label_10");
    cmb_combaud = combo(baudRates(), page_comcfg, "cmb_combaud");
    com->addWidget(label_com);
    com->addWidget(cmb_com);
    com->addWidget(label_baud);
    com->addWidget(cmb_combaud);
    stkWidget_connectMode->addWidget(page_netcfg);
    stkWidget_connectMode->addWidget(page_comcfg);
    grid->addWidget(stkWidget_connectMode, 2, 1);

    frame_comDataSet = named(new QFrame(frame_detail), "frame_comDataSet");
    auto *serial = new QHBoxLayout(frame_comDataSet);
    serial->setContentsMargins(0, 0, 0, 0);
    label_dataBit = named(new QLabel(tr("数据位:"), frame_comDataSet), "label_9");
    cmb_dataBit = combo(dataBits(), frame_comDataSet, "cmb_dataBit");
    label_stopBit = named(new QLabel(tr("停止位:"), frame_comDataSet), "label_12");
    cmb_stopBit = combo(stopBits(), frame_comDataSet, "cmb_stopBit");
    label_parity = named(new QLabel(tr("校验:"), frame_comDataSet), "label_13");
    cmb_parity = combo(parities(), frame_comDataSet, "cmb_parity");
    for (QWidget *widget : std::initializer_list<QWidget *>{label_dataBit, cmb_dataBit, label_stopBit, cmb_stopBit,
                                                             label_parity, cmb_parity})
        serial->addWidget(widget);
    serial->addStretch();
    grid->addWidget(frame_comDataSet, 3, 1);

    label_type = named(new QLabel(tr("命令类型:"), frame_detail), "label_7");
    auto *types = new QHBoxLayout;
    rbtn_hex = radio(tr("16进制"), frame_detail, "rbtn_hex");
    rbtn_string = radio(tr("字符串"), frame_detail, "rbtn_string");
    btnGroup_StreamMode = named(new QButtonGroup(frame_detail), "btnGroup_StreamMode");
    for (Radio *button : {rbtn_hex, rbtn_string}) {
        btnGroup_StreamMode->addButton(button);
        types->addWidget(button);
    }
    types->addStretch();
    rbtn_hex->setChecked(true);
    grid->addWidget(label_type, 4, 0);
    grid->addLayout(types, 4, 1);

    label_help = named(new QLabel(frame_detail), "label");
    label_help->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    label_help->hide();
    grid->addWidget(label_help, 5, 1);
    textEdit_cmd = named(new QPlainTextEdit(frame_detail), "textEdit_cmd");
    textEdit_cmd->setMaximumSize(388, 145);
    textEdit_cmd->setTabChangesFocus(true);
    textEdit_cmd->setStyleSheet(QStringLiteral("background-color: #2a2a2b; border-radius: 2px;"));
    btn_cmdTest = named(new QPushButton(tr("测试"), frame_detail), "btn_cmdTest");
    btn_cmdTest->setFixedSize(72, 22);
    btn_cmdTest->setAutoDefault(false);
    auto *text = new QHBoxLayout;
    text->addWidget(textEdit_cmd);
    text->addWidget(btn_cmdTest, 0, Qt::AlignBottom);
    grid->addLayout(text, 6, 1);
    label_testResult = named(new QLabel(frame_detail), "label_testResult");
    label_testResult->setWordWrap(true);
    grid->addWidget(label_testResult, 7, 1);

    frame_delay = named(new QFrame(editorBox), "frame_delay");
    auto *delay = new QHBoxLayout(frame_delay);
    delay->setContentsMargins(0, 0, 0, 0);
    label_delay = named(new QLabel(tr("延时:"), frame_delay), "label_6");
    lineEdit_delay = named(new QLineEdit(frame_delay), "lineEdit_delay");
    lineEdit_delay->setMaxLength(6);
    lineEdit_delay->setFixedWidth(90);
    label_ms = named(new QLabel(QStringLiteral("ms"), frame_delay), "label_2");
    delay->addWidget(label_delay);
    delay->addWidget(lineEdit_delay);
    delay->addWidget(label_ms);
    delay->addStretch();
    editorLayout->addWidget(frame_delay);
    editorLayout->addStretch();
}
