#include "control/external/OvOscKeyEditWidget.h"

#include "control/external/OvOscManager.h"

#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

OvOscKeyEditWidget::OvOscKeyEditWidget(QWidget *parent, OvOscManager *manager)
    : OvMappingEditorBase(parent, 24), m_manager(manager ? manager : OvOscManager::instance())
{
    setObjectName(QStringLiteral("OvOscKeyEditWidget"));
    m_snapshot = m_manager->invokeConfs();
    resize(675, 473);
    editColumn()->setSpacing(6);
    setStudyImages(tr("设置"));
    buildAddressRow();
    connect(btnStudy, &QAbstractButton::toggled, this, &OvOscKeyEditWidget::onStudyToggled);
    QMetaObject::connectSlotsByName(this);
}

OvOscKeyEditWidget::~OvOscKeyEditWidget()
{
    if (m_manager->invokeConfs() != m_snapshot)
        m_manager->writeConfig();
}

void showOscMappingDialog()
{
    OvMappingEditorBase::runInFrame(OvOscKeyEditWidget::tr("OSC映射"), new OvOscKeyEditWidget(OvMainWindowAccess::current()));
}

void OvOscKeyEditWidget::buildAddressRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(9);
    row->addWidget(rowLabel(tr("键值："), this));
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    row->addWidget(lineEdit, 1);
    btnCopy = new QPushButton(tr("复制"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setMinimumWidth(64);
    btnCopy->setEnabled(false);
    row->addWidget(btnCopy);
    editColumn()->addLayout(row);
}

OvMappingEditorBase::RowBinding OvOscKeyEditWidget::rowBinding(int id) const
{
    const OscInvokeConf conf = m_manager->invokeConf(id);
    return {conf.address, conf.modeSelect, conf.mode, conf.address};
}

QPair<int, int> OvOscKeyEditWidget::columnWidths(int category) const
{
    return category == 1 ? qMakePair(130, 140) : qMakePair(260, 170);
}

void OvOscKeyEditWidget::resetSelection()
{
    showAddress(QString());
}

void OvOscKeyEditWidget::showAddress(const QString &address)
{
    lineEdit->setText(address);
    btnCopy->setEnabled(!address.isEmpty());
}

void OvOscKeyEditWidget::on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    const QTableWidgetItem *cell = current ? keyCell(current->row()) : nullptr;
    showAddress(cell ? cell->data(keyRole).toString() : QString());
}

void OvOscKeyEditWidget::on_btnCopy_clicked()
{
    if (!lineEdit->text().isEmpty())
        QApplication::clipboard()->setText(lineEdit->text());
}

void OvOscKeyEditWidget::onStudyToggled(bool on)
{
    setModeSelectorsEnabled(on);
}

void OvOscKeyEditWidget::onModeChanged(int index)
{
    const int row = tableWidget->currentRow();
    if (index < 0 || index > 2 || row < 0 || !keyCell(row))
        return;
    const int id = commandOfRow(row);
    OscInvokeConf conf = m_manager->invokeConf(id);
    conf.mode = index;
    m_manager->setInvokeConf(id, conf);
}
