#include "ui/programeditor/OvAddProgramDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

OvAddProgramDlg::OvAddProgramDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddProgramDlg"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setMaxLength(64);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_name, 0, 1);
}

void OvAddProgramDlg::setLabelText(const QString &label)
{
    m_label->setText(label);
}

void OvAddProgramDlg::setName(const QString &name)
{
    m_name->setText(name);
    m_name->selectAll();
}

QString OvAddProgramDlg::name() const
{
    return m_name->text().trimmed();
}

void OvAddProgramDlg::getFixedSize(int &width, int &height)
{
    width = 400;
    height = 90;
}

bool OvAddProgramDlg::onOk()
{
    return !name().isEmpty();
}
