#include "control/linkage/OvIPadConnectWidget.h"

#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString disconnectStrip = QStringLiteral(":/header/Resources/header/btn_selectlock_dis_nor_hot_pre.png");
}

OvIPadConnectWidget::OvIPadConnectWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    showDevice(QStringLiteral("0"));
    OvUILIB::setImagePainters(pushButton, OvUILIB::buttonPicture(disconnectStrip), OvUILIB::ImageDrawer(),
                              OvUILIB::TextDrawer());
    pushButton->setText(tr("断开连接"));
    connect(pushButton, &OvUILIB::OvToolButton::clicked, this, &OvIPadConnectWidget::onDisconnect);
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, DeviceAdmitted);
    bus->subscribe(this, ProjectClosing);
}

OvIPadConnectWidget::~OvIPadConnectWidget()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
}

void OvIPadConnectWidget::buildForm()
{
    setObjectName(QStringLiteral("OvIPadConnectWidget"));
    setWindowTitle(QStringLiteral("OvIPadConnectWidget"));
    resize(304, 40);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::RichText);
    pushButton = new OvUILIB::OvToolButton(frame);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setMinimumSize(72, 20);
    inner->addWidget(label);
    inner->addWidget(pushButton);
    horizontalLayout->addWidget(frame);
}

void OvIPadConnectWidget::showDevice(const QString &id)
{
    label->setText(tr("<p>远程设备<font color=#8befdb>(id:%1)</font>接入</p>").arg(id.toHtmlEscaped()));
}

void OvIPadConnectWidget::onDisconnect()
{
    OvMsgEngine::instance()->sendMessage(DropDevice, operatorDisconnectCode);
}

void OvIPadConnectWidget::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case DeviceAdmitted:
        if (const auto *text = dynamic_cast<OvStringDataEvent *>(event))
            showDevice(QString::fromUtf8(text->text()));
        break;
    case ProjectClosing:
        onDisconnect();
        break;
    default:
        break;
    }
}
