#include "ui/programeditor/OvAddPrePlanDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

OvAddPrePlanDlg::OvAddPrePlanDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddPrePlanDlg"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    m_label = new QLabel(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setMaxLength(64);
    m_replace = new QCheckBox(tr("替换同名项"), this);
    m_replace->setObjectName(QStringLiteral("replaceBox"));
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(m_replace, 1, 1);
    m_normal = new QRadioButton(tr("主节目"), this);
    m_normal->setObjectName(QStringLiteral("radioButton_normal"));
    m_normal->setChecked(true);
    m_insert = new QRadioButton(tr("插播"), this);
    m_insert->setObjectName(QStringLiteral("radioButton_insert"));
    auto *choice = new QHBoxLayout;
    choice->addWidget(m_normal);
    choice->addWidget(m_insert);
    choice->addStretch(1);
    layout->addLayout(choice, 2, 1);
    setInvokeChoiceVisible(false);
}

void OvAddPrePlanDlg::setInvokeChoiceVisible(bool visible)
{
    m_normal->setVisible(visible);
    m_insert->setVisible(visible);
}

void OvAddPrePlanDlg::setReplaceChoiceVisible(bool visible)
{
    m_replace->setVisible(visible);
    if (!visible)
        m_replace->setChecked(false);
}

bool OvAddPrePlanDlg::insertChosen() const
{
    return m_insert->isVisibleTo(this) && m_insert->isChecked();
}

void OvAddPrePlanDlg::setLabel(const QString &label)
{
    m_label->setText(label);
}

void OvAddPrePlanDlg::setName(const QString &name)
{
    m_name->setText(name);
    m_name->selectAll();
}

QString OvAddPrePlanDlg::name() const
{
    return m_name->text().trimmed();
}

bool OvAddPrePlanDlg::replaceSameName() const
{
    return m_replace->isChecked();
}

void OvAddPrePlanDlg::getFixedSize(int &width, int &height)
{
    width = 400;
    height = m_insert->isVisibleTo(this) ? 140 : 110;
}

bool OvAddPrePlanDlg::onOk()
{
    return !name().isEmpty();
}
