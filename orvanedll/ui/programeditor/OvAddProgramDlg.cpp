#include "ui/programeditor/OvAddProgramDlg.h"

#include "ui/programeditor/OvActiveGroupKind.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

OvAddProgramDlg::OvAddProgramDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddProgramDlg"));
    resize(334, 30);
    setFixedHeight(30);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 4, 20, 4);
    auto *row = new QFrame(this);
    row->setObjectName(QStringLiteral("frame_2"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(tr("预案名称："), row);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumWidth(75);
    m_name = new QLineEdit(row);
    m_name->setObjectName(QStringLiteral("lineEdit"));
    rowLayout->addWidget(m_label);
    rowLayout->addWidget(m_name, 1);
    layout->addWidget(row);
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
    return m_name->text();
}

void OvAddProgramDlg::setParam(void *param)
{
    if (param)
        setName(*static_cast<QString *>(param));
}

void OvAddProgramDlg::getParam(void *result)
{
    if (result)
        *static_cast<QString *>(result) = name();
}

bool OvAddProgramDlg::isProgramGroupName(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *programs = library ? library->groupOfType(OvMediaLibraryManager::programsGroupType) : nullptr;
    if (!programs)
        return false;
    const QString trimmed = name.trimmed();
    for (OvMediaGroup *group : programs->childGroups(false))
        if (group->name() == trimmed)
            return true;
    return false;
}

QString OvAddProgramDlg::refusalTitle() const
{
    switch (OvActiveGroupKind::current()) {
    case OvActiveGroupKind::PrePlan:
    case OvActiveGroupKind::MainKv:
        return tr("新建预案分组");
    case OvActiveGroupKind::Program:
        return tr("新建节目分组");
    case OvActiveGroupKind::None:
        break;
    }
    // No active group tells the kind: the opener's title does.
    return frameDialog() ? frameDialog()->windowTitle() : QString();
}

bool OvAddProgramDlg::onOk()
{
    const bool prePlans = OvActiveGroupKind::current() == OvActiveGroupKind::PrePlan
                          || OvActiveGroupKind::current() == OvActiveGroupKind::MainKv;
    QString refusal;
    if (m_name->text().trimmed().isEmpty())
        refusal = prePlans ? tr("预案分组名称为空") : tr("节目分组名称为空");
    else if (isProgramGroupName(m_name->text()))
        refusal = tr("与其他组名称相同");
    if (refusal.isEmpty())
        return true;
    OvTipDlg::information(this, refusalTitle(), refusal, OvFrameDialog::Ok);
    m_name->setFocus();
    return false;
}
