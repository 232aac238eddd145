#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"

#include "control/centralcontrol/OvCCtrlFormParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace commonform_detail {
const QString treeLook = QStringLiteral(
    "QTreeView::item{height:30px;}"
    "QTreeView::item:selected{background:#304d67; color:#eeeeee;}"
    "QTreeView::branch:has-children:!has-siblings:closed,QTreeView::branch:closed:has-children:has-siblings"
    "{image:url(:/settingPanel/Resources/settingPanel/btn_closefile_dis_nor_hot_pre.png);}"
    "QTreeView::branch:open:has-children:!has-siblings,QTreeView::branch:open:has-children:has-siblings"
    "{image:url(:/settingPanel/Resources/settingPanel/btn_openfile_dis_nor_hot_pre.png);}");
} // namespace commonform_detail
using namespace commonform_detail;
using namespace CentralControl::FormParts;

void OvCCtrlCommonCfgPanelForm::setupUi(QWidget *panel)
{
    panel->setObjectName(QStringLiteral("OvCCtrlCommonCfgPanel"));
    panel->resize(900, 476);
    panel->setWindowTitle(tr("OvCCtrlCommonWidget"));
    panel->setStyleSheet(groupBoxLook + treeLook);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);

    groupBox = new QGroupBox(tr("按钮"), panel);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFixedWidth(370);
    auto *left = new QVBoxLayout(groupBox);
    left->setContentsMargins(10, 20, 10, 10);
    btn_AddGroup = addButton(tr("分组"), groupBox, "btn_AddGroup");
    btn_AddCmdPack = addButton(tr("按钮"), groupBox, "btn_AddCmdPack");
    left->addLayout(buttonRow(btn_AddGroup, btn_AddCmdPack));
    treeView = new QTreeView(groupBox);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setHeaderHidden(true);
    treeView->setIconSize(QSize(16, 16));
    left->addWidget(treeView);
    auto *arrangement = new QHBoxLayout;
    label = new QLabel(tr("排列"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    cmb_orientation = new QComboBox(groupBox);
    cmb_orientation->setObjectName(QStringLiteral("cmb_orientation"));
    cmb_orientation->addItems({tr("水平"), tr("垂直")});
    label_perline = new QLabel(tr("每行显示"), groupBox);
    label_perline->setObjectName(QStringLiteral("label_perline"));
    spin_perline = new QSpinBox(groupBox);
    spin_perline->setObjectName(QStringLiteral("spin_perline"));
    spin_perline->setRange(1, 10);
    spin_perline->setValue(4);
    label_3 = new QLabel(tr("个"), groupBox);
    label_3->setObjectName(QStringLiteral("label_3"));
    for (QWidget *widget : std::initializer_list<QWidget *>{label, cmb_orientation, label_perline, spin_perline, label_3})
        arrangement->addWidget(widget);
    arrangement->addStretch();
    left->addLayout(arrangement);
    row->addWidget(groupBox);

    groupBox_detail = new QGroupBox(tr("命令集"), panel);
    groupBox_detail->setObjectName(QStringLiteral("groupBox_detail"));
    groupBox_detail->setMaximumWidth(515);
    auto *right = new QVBoxLayout(groupBox_detail);
    right->setContentsMargins(0, 0, 0, 0);
    auto *listBox = new QWidget(groupBox_detail);
    auto *editorBox = new QWidget(groupBox_detail);
    editorBox->setContentsMargins(10, 0, 10, 10);
    right->addWidget(listBox, 1);
    right->addWidget(editorBox);
    OvCCtrlCommandForm::setupUi(listBox, editorBox);
    row->addWidget(groupBox_detail, 1);
}
