#include "shell/OvHostCustomStatusWidget.h"

#include "msgbus/OvMsgEngine.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
const char *const buttonStyle = "QPushButton{color:#abafb2;background:transparent;border:0px;padding:0px 4px;}"
                                "QPushButton:hover{color:white;}"
                                "QPushButton:disabled{color:#5a5a5e;}";
}

OvHostCustomStatusWidget::OvHostCustomStatusWidget(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    btnSettingConnect = addButton("btnSettingConnect", tr("连接设置"), SettingsConnectClicked);
    btnManage = addButton("btnManage", tr("从端管理"), ManageClicked);
    row->addWidget(btnSettingConnect);
    row->addWidget(btnManage);
}

QPushButton *OvHostCustomStatusWidget::addButton(const char *name, const QString &text, int message)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(buttonStyle));
    connect(button, &QPushButton::clicked, this, [message] {
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendMessage(message, std::any());
    });
    return button;
}
