#include "control/linkage/OvLinkageDeviceWidget.h"

#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "control/devices/OvSerialControlDev.h"
#include "control/protocols/OvSpliceProtocol.h"
#include "shell/OvFileIniManager.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace linkagepage_detail {
const QString commodeKey = QStringLiteral("commode");
const QString linkIpKey = QStringLiteral("linkIpSet");
const QString userModeKey = QStringLiteral("usermode");
constexpr int userModeCount = 32;
const QString recallButtonLook = QStringLiteral(
    "QPushButton{border:0px; border-radius:3px; background-color:#505566;}"
    "QPushButton:hover{background-color:rgb(38, 135, 254);}"
    "QPushButton:pressed{background-color:rgb(22, 102, 201);}"
    "QPushButton:disabled{color:#808080;}");

OvSerialControlDev *serialSplicer()
{
    return qobject_cast<OvSerialControlDev *>(OvComDevManager::instance()->deviceByType(COM::Splicer));
}
} // namespace linkagepage_detail
using namespace linkagepage_detail;

OvLinkageDeviceWidget::OvLinkageDeviceWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    buildForm();
    OvComDevManager *devices = OvComDevManager::instance();
    devices->refresh();
    const int stored = OvFileIniManager::value(userModeKey, 0).toInt();
    comboBox->setCurrentIndex(stored >= 1 && stored <= userModeCount ? stored - 1 : -1);
    btnConfire->setEnabled(comboBox->currentIndex() >= 0);
    const int commode = OvFileIniManager::value(commodeKey, 0).toInt();
    (commode == 0 ? checkNet : checkCom)->setChecked(true);
    frame_com->setVisible(commode != 0);
    frame_net->setVisible(commode == 0);
    connect(modeGroup, &QButtonGroup::idClicked, this, &OvLinkageDeviceWidget::commodeChanged);
    connect(btnConfire, &QPushButton::clicked, this, &OvLinkageDeviceWidget::setMode);
    connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { btnConfire->setEnabled(index >= 0); });
    const QStringList link = OvFileIniManager::value(linkIpKey).toString().split(QLatin1Char(','));
    lineEditIP->setText(link.value(0));
    lineEditPort->setText(link.value(1));
    lineEditPort->setValidator(new QIntValidator(1, 65535, lineEditPort));
    lineEditIP->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(^((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?)$)")),
        lineEditIP));
    connect(lineEditIP, &QLineEdit::textChanged, this, &OvLinkageDeviceWidget::slotEditingFinished);
    connect(lineEditPort, &QLineEdit::textChanged, this, &OvLinkageDeviceWidget::slotEditingFinished);
    comboBoxBaudrate->addItems(OvComDevManager::baudRates());
    connect(comboBoxCom, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &OvLinkageDeviceWidget::slotCurrentIndexChanged);
    connect(comboBoxBaudrate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &OvLinkageDeviceWidget::slotCurrentIndexChanged);
    connect(devices, &OvComDevManager::devsChanged, this, &OvLinkageDeviceWidget::updateComList);
    updateComList();
}

OvLinkageDeviceWidget::~OvLinkageDeviceWidget()
{
    OvComDevManager::instance()->refresh();
}

QFrame *OvLinkageDeviceWidget::addRow(const char *name, const QString &label, const char *labelName)
{
    auto *row = new QFrame(this);
    row->setObjectName(QLatin1String(name));
    row->setFixedHeight(30);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(label, row);
    title->setObjectName(QLatin1String(labelName));
    title->setFixedWidth(80);
    layout->addWidget(title);
    qobject_cast<QVBoxLayout *>(this->layout())->addWidget(row);
    return row;
}

void OvLinkageDeviceWidget::buildForm()
{
    setObjectName(QStringLiteral("OvLinkageDeviceWidget"));
    setWindowTitle(tr("联动设置"));
    resize(436, 158);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 15, 20, 15);
    column->setSpacing(6);

    frame_mode = addRow("frame_mode", tr("连接方式:"), "label_2");
    checkNet = new OvUILIB::OvToolButton(frame_mode);
    checkNet->setObjectName(QStringLiteral("checkNet"));
    checkNet->setText(tr("网络"));
    checkCom = new OvUILIB::OvToolButton(frame_mode);
    checkCom->setObjectName(QStringLiteral("checkCom"));
    checkCom->setText(tr("COM"));
    modeGroup = new QButtonGroup(this);
    int id = 0;
    for (OvUILIB::OvToolButton *button : {checkNet, checkCom}) {
        button->setCheckable(true);
        button->setFixedWidth(82);
        OvUILIB::setRadioStyle(button);
        modeGroup->addButton(button, id++);
        frame_mode->layout()->addWidget(button);
    }
    static_cast<QHBoxLayout *>(frame_mode->layout())->addStretch();

    frame_net = addRow("frame_net", QString(), "label_3");
    lineEditIP = new QLineEdit(frame_net);
    lineEditIP->setObjectName(QStringLiteral("lineEditIP"));
    lineEditIP->setFixedWidth(250);
    lineEditIP->setPlaceholderText(tr("IP地址"));
    lineEditPort = new QLineEdit(frame_net);
    lineEditPort->setObjectName(QStringLiteral("lineEditPort"));
    lineEditPort->setFixedWidth(86);
    lineEditPort->setPlaceholderText(tr("端口"));
    frame_net->layout()->addWidget(lineEditIP);
    frame_net->layout()->addWidget(lineEditPort);

    frame_com = addRow("frame_com", QString(), "label_4");
    comboBoxCom = new QComboBox(frame_com);
    comboBoxCom->setObjectName(QStringLiteral("comboBoxCom"));
    comboBoxCom->setFixedWidth(250);
    comboBoxBaudrate = new QComboBox(frame_com);
    comboBoxBaudrate->setObjectName(QStringLiteral("comboBoxBaudrate"));
    comboBoxBaudrate->setFixedWidth(86);
    frame_com->layout()->addWidget(comboBoxCom);
    frame_com->layout()->addWidget(comboBoxBaudrate);

    frame = addRow("frame", tr("用户模式："), "label");
    comboBox = new QComboBox(frame);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setFixedSize(250, 22);
    for (int mode = 1; mode <= userModeCount; ++mode)
        comboBox->addItem(tr("用户设置 %1").arg(mode));
    frame->layout()->addWidget(comboBox);
    static_cast<QHBoxLayout *>(frame->layout())->addStretch();

    frame_2 = addRow("frame_2", QString(), "label_5");
    btnConfire = new QPushButton(tr("切换"), frame_2);
    btnConfire->setObjectName(QStringLiteral("btnConfire"));
    btnConfire->setFixedSize(82, 25);
    btnConfire->setStyleSheet(recallButtonLook);
    btnConfire->setToolTip(tr("先选择用户模式"));
    label_status = new QLabel(frame_2);
    label_status->setObjectName(QStringLiteral("label_status"));
    frame_2->layout()->addWidget(btnConfire);
    frame_2->layout()->addWidget(label_status);
}

QByteArray OvLinkageDeviceWidget::recallFrame(int mode)
{
    return OvSpliceProtocol::recallFrame(mode);
}

void OvLinkageDeviceWidget::showStatus(const QString &text, bool failed)
{
    label_status->setText(text);
    label_status->setStyleSheet(failed ? QStringLiteral("color: #e05050;") : QStringLiteral("color: #5fbf5f;"));
}

void OvLinkageDeviceWidget::setMode()
{
    const int mode = comboBox->currentIndex() + 1;
    if (mode < 1)
        return;
    if (checkNet->isChecked()) {
        const int port = lineEditPort->text().toInt();
        if (port <= 0 || port > 65535 || !lineEditIP->hasAcceptableInput()) {
            showStatus(tr("请填写有效的IP地址和端口"), true);
            return;
        }
        const QByteArray frame = recallFrame(mode);
        const bool sent = OvNetDevManager::instance()->sendTo(port, lineEditIP->text(), frame.constData(), frame.size());
        OvFileIniManager::setValue(userModeKey, mode);
        showStatus(sent ? tr("已发送用户设置 %1").arg(mode) : tr("发送失败"), !sent);
        return;
    }
    if (!OvComDevManager::instance()->deviceByType(COM::Splicer)) {
        showStatus(tr("没有拼接器: 请先选择COM口"), true);
        return;
    }
    OvComDevManager::instance()->setSplicerUserMode(mode);
    showStatus(tr("已请求用户设置 %1").arg(mode), false);
}

void OvLinkageDeviceWidget::commodeChanged(int mode)
{
    OvFileIniManager::setValue(commodeKey, mode);
    frame_com->setVisible(mode != 0);
    frame_net->setVisible(mode == 0);
    label_status->clear();
}

void OvLinkageDeviceWidget::slotEditingFinished()
{
    if (sender() == lineEditIP || sender() == lineEditPort)
        OvFileIniManager::setValue(linkIpKey, lineEditIP->text() + QLatin1Char(',') + lineEditPort->text());
}

void OvLinkageDeviceWidget::slotCurrentIndexChanged(int)
{
    OvComDevManager *devices = OvComDevManager::instance();
    if (sender() == comboBoxCom) {
        if (OvControlDev *splicer = devices->deviceByType(COM::Splicer)) {
            devices->releaseByName(splicer->comName());
            splicer->setType(COM::Unrecognised, true);
        }
        if (comboBoxCom->currentIndex() > 0)
            devices->setTypeByName(comboBoxCom->currentText(), COM::Splicer);
    }
    applySplicerBaudRate();
}

void OvLinkageDeviceWidget::applySplicerBaudRate()
{
    OvSerialControlDev *splicer = serialSplicer();
    if (!splicer)
        return;
    OvSerialPort::Settings settings;
    settings.baudRate = comboBoxBaudrate->currentText().toInt();
    settings.dataBits = 8;
    settings.parity = 0;
    settings.flowControl = 0;
    settings.stopBits = 1;
    splicer->setPortSettings(settings);
}

void OvLinkageDeviceWidget::updateComList()
{
    const QSignalBlocker comBlocker(comboBoxCom);
    const QSignalBlocker baudBlocker(comboBoxBaudrate);
    comboBoxCom->clear();
    comboBoxCom->addItem(tr("未知"));
    comboBoxCom->addItems(OvComDevManager::instance()->portNames());
    if (OvSerialControlDev *splicer = serialSplicer()) {
        const int at = comboBoxCom->findText(splicer->comName());
        if (at >= 0)
            comboBoxCom->setCurrentIndex(at);
        const int baud = comboBoxBaudrate->findText(QString::number(splicer->portSettings().baudRate));
        if (baud >= 0)
            comboBoxBaudrate->setCurrentIndex(baud);
    } else {
        comboBoxCom->setCurrentIndex(0);
    }
}
