#include "displays/OvMarkScreen.h"

#include "displays/OvDisplaysPictures.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvSDNetwork.h"
#include "smalldialogs/OvProductInfo.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

OvMarkScreen::OvMarkScreen(QScreen *screen) : QSplashScreen(screen)
{
    OvDisplaysPictures::ensureLoaded();
    ui.setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    ui.detailFrame->hide();
}

QString OvMarkScreen::detailText(const QString &caption, const QString &value)
{
    return QStringLiteral("<font color = #bbbbbb>%1</font>").arg(caption)
           + QStringLiteral("<font color = #eeeeee>%1</font>").arg(value.toHtmlEscaped());
}

void OvMarkScreen::setDetailVisible(bool visible)
{
    ui.detailFrame->setVisible(visible);
    if (visible)
        updateDetails();
}

void OvMarkScreen::updateDetails()
{
    ui.label_version->setText(detailText(tr("版本 : "), OvProductInfo::current().version));
    ui.label_machine->setText(
        detailText(tr("设备名称 : "), OvConfiger::instance()->value(QStringLiteral("EquipmentName")).toString()));
    const QHostAddress address = OvSDNetwork::shared()->localNode().address;
    ui.label_ip->setText(detailText(tr("IP : "), address.isNull() ? QString() : address.toString()));
    ui.label_index->setText(detailText(tr("屏幕 : "), QString::number(markNumber)));
}

void OvMarkScreen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
