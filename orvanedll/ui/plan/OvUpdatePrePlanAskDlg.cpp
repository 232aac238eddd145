#include "ui/plan/OvUpdatePrePlanAskDlg.h"

#include "shell/OvUserOperations.h"

#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>

OvUpdatePrePlanAskDlg::OvUpdatePrePlanAskDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvUpdatePrePlanAskDlg"));
    resize(265, 65);
    auto *layout = new QGridLayout(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/dialog/Resources/dialog/icon_xunwen.png")));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_notify = new OvUILIB::OvToolButton(this);
    m_notify->setObjectName(QStringLiteral("chkIsNotify"));
    m_notify->setText(tr("不再提醒"));
    m_notify->setCheckable(true);
    OvUILIB::setCheckBoxStyle(m_notify);
    m_notify->setChecked(OvConfiger::instance()->getConfigBool(QLatin1String(noTipKey)));
    layout->addWidget(icon, 0, 0);
    layout->addWidget(m_label, 0, 1);
    layout->addWidget(m_notify, 1, 1);
}

void OvUpdatePrePlanAskDlg::setQuestion(const QString &text)
{
    m_label->setText(text);
}

bool OvUpdatePrePlanAskDlg::onOk()
{
    const bool noTip = m_notify->isChecked();
    if (noTip != OvConfiger::instance()->getConfigBool(QLatin1String(noTipKey)))
        OvUserOperations::shared()->applySysSetting({{QLatin1String(noTipKey), noTip}});
    return true;
}
