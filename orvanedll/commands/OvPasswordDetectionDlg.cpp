#include "commands/OvPasswordDetectionDlg.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

OvPasswordDetectionDlg::OvPasswordDetectionDlg(QWidget *parent)
    : OvDialogContentBase(parent), m_edit(new QLineEdit(this)), m_hint(new QLabel(this))
{
    setObjectName(QStringLiteral("OvPasswordDetectionDlg"));
    m_edit->setObjectName(QStringLiteral("passwordEdit"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setPlaceholderText(tr("请输入解锁密码"));
    m_hint->setObjectName(QStringLiteral("hintLabel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    layout->addWidget(m_hint);
    setMinimumWidth(280);
}

void OvPasswordDetectionDlg::onApply()
{
    if (OvLockPassword::verify(*OvConfiger::instance(), m_edit->text())) {
        done(Accepted);
        return;
    }
    qCWarning(lcOrvane) << "Unlock refused: the password typed is not the lock password";
    m_hint->setText(tr("密码错误，请重新输入"));
    m_edit->clear();
    m_edit->setFocus();
}
