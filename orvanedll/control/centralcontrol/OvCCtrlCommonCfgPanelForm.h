#pragma once
// The widget tree of the common module panel: on the left the box of
// groups and buttons (add buttons, the tree, the arrangement row), on the
// right the command set of the current button (the shared command form).
#include "control/centralcontrol/OvCCtrlCommandForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;
class QWidget;

class OvCCtrlCommonCfgPanelForm : public OvCCtrlCommandForm
{
    Q_DECLARE_TR_FUNCTIONS(OvCCtrlCommonCfgPanel)
public:
    void setupUi(QWidget *panel);

    QGroupBox *groupBox, *groupBox_detail;
    QPushButton *btn_AddGroup, *btn_AddCmdPack;
    QTreeView *treeView;
    QLabel *label, *label_perline, *label_3;
    QComboBox *cmb_orientation;
    QSpinBox *spin_perline;
};
