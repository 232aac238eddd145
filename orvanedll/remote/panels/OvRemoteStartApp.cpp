#include "remote/panels/OvRemoteStartApp.h"

#include "remote/panels/OvRemoteForms.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

OvRemoteStartApp::OvRemoteStartApp(int role, bool restart, QWidget *parent) : OvDialogContentBase(parent)
{
    buildForm(restart);
    connect(cbxApp, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &OvRemoteStartApp::showModeRow);
    if (role == 16) {
        cbxApp->setCurrentIndex(1);
        return;
    }
    cbxApp->setCurrentIndex(0);
    switch (role) {
    case 2: cbxModel->setCurrentIndex(0); break;
    case 4: cbxModel->setCurrentIndex(1); break;
    case 8: cbxModel->setCurrentIndex(2); break;
    default: break;
    }
}

OvRemoteStartApp::~OvRemoteStartApp() = default;

void OvRemoteStartApp::buildForm(bool restart)
{
    setObjectName(QStringLiteral("OvRemoteStartApp"));
    resize(370, 76);
    setMinimumSize(370, 60);
    setMaximumSize(370, 76);
    setLayoutDirection(Qt::LeftToRight);
    auto *outer = OvRemoteForms::namedLayout<QVBoxLayout>("verticalLayout", this, 0);
    QFrame *frame = OvRemoteForms::styledFrame("frame", this);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    grid->setContentsMargins(0, 0, 0, 0);
    lblApp = new QLabel(restart ? tr("重启后程序运行：") : tr("启动："), frame);
    lblApp->setObjectName(QStringLiteral("lblApp"));
    lblApp->setMaximumWidth(108);
    cbxApp = new QComboBox(frame);
    cbxApp->setObjectName(QStringLiteral("cbxApp"));
    cbxApp->addItems({tr("主程序"), tr("显示端")});
    lblModel = new QLabel(tr("工作模式："), frame);
    lblModel->setObjectName(QStringLiteral("lblModel"));
    cbxModel = new QComboBox(frame);
    cbxModel->setObjectName(QStringLiteral("cbxModel"));
    cbxModel->addItems({tr("主端"), tr("备端"), tr("从端")});
    grid->addWidget(lblApp, 0, 0);
    grid->addWidget(cbxApp, 0, 1);
    grid->addWidget(lblModel, 1, 0);
    grid->addWidget(cbxModel, 1, 1);
}

void OvRemoteStartApp::showModeRow(int appIndex)
{
    // The display program has no work mode.
    lblModel->setHidden(appIndex == 1);
    cbxModel->setHidden(appIndex == 1);
}

void OvRemoteStartApp::getParam(void *result)
{
    auto *choice = static_cast<Choice *>(result);
    if (!choice)
        return;
    if (cbxApp->currentIndex() == 0) {
        choice->appType = 1;
        choice->appModel = cbxModel->currentIndex();
    } else {
        choice->appType = 2;
    }
}
