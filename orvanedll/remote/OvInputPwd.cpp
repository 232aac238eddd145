#include "remote/OvInputPwd.h"

#include "remote/OvPasswordManager.h"
#include "shell/OvShellStyleSheets.h"

#include "smalldialogs/OvPasswordWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

OvInputPwd::OvInputPwd(const QString &key, QWidget *parent) : OvDialogContentBase(parent), m_key(key)
{
    setFixedSize(255, 88);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(frame);
    auto *gridLayout = new QGridLayout(frame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 2);

    auto *label = new QLabel(tr("密码:"), frame);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    passwordWidget = new OvPasswordWidget(frame);
    passwordWidget->setObjectName(QStringLiteral("passwordWidget"));
    passwordWidget->setFixedSize(200, 22);
    gridLayout->addWidget(passwordWidget, 0, 1);
    btnPwdTest = new QPushButton(tr("测试"), frame);
    btnPwdTest->setObjectName(QStringLiteral("btnPwdTest"));
    btnPwdTest->setFixedSize(52, 22);
    gridLayout->addWidget(btnPwdTest, 1, 1);
    lblPwdTips = new QLabel(frame);
    lblPwdTips->setObjectName(QStringLiteral("lblPwdTips"));
    lblPwdTips->setFixedHeight(22);
    lblPwdTips->hide();
    gridLayout->addWidget(lblPwdTips, 2, 1);

    applyStyleSheet(1, this);
    passwordWidget->setText(OvPasswordManager::shared()->password(m_key).trimmed());
    connect(btnPwdTest, &QPushButton::clicked, this, &OvInputPwd::onPwdTest);
}

bool OvInputPwd::onOk()
{
    OvPasswordManager::shared()->setPassword(m_key, passwordWidget->text());
    return true;
}

void OvInputPwd::onPwdTest()
{
    btnPwdTest->blockSignals(true);
    lblPwdTips->hide();
    lblPwdTips->clear();
    QPointer<OvInputPwd> self(this);
    OvPasswordManager::shared()->checkPassword(m_key, passwordWidget->text(), [self](bool right) {
        if (self)
            self->showResult(right);
    });
}

void OvInputPwd::showResult(bool right)
{
    lblPwdTips->setProperty("bHasError", right ? QStringLiteral("false") : QStringLiteral("true"));
    lblPwdTips->setText(right ? tr("密码正确!") : tr("密码错误!"));
    lblPwdTips->show();
    lblPwdTips->style()->unpolish(lblPwdTips);
    lblPwdTips->style()->polish(lblPwdTips);
    btnPwdTest->blockSignals(false);
}
