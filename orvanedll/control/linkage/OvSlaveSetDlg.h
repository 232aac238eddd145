#pragma once
// The slave station's settings page: whether the pre-plans its master
// opens are matched here by their number or by their name (setting
// "PrePlanSysnMode"). getParam(QVariantMap *) gives the changed setting
// for the system-settings command; nothing is stored by the page.
#include "dialogs/OvDialogContentBase.h"

#include <QMetaType>

class QComboBox;

enum E_PrePlanSysnMode { PrePlanSysnByIndex = 0, PrePlanSysnByName = 1 };
Q_DECLARE_METATYPE(E_PrePlanSysnMode)

class OvSlaveSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr const char *modeKey = "PrePlanSysnMode";

    OvSlaveSetDlg();

    void getParam(void *result) override;

    QComboBox *modeBox() const { return comboBox_sysnPrePlan; }
    // The stored mode; 0 when missing or not a mode.
    static E_PrePlanSysnMode storedMode();

private:
    void buildForm();

    QComboBox *comboBox_sysnPrePlan = nullptr;
};
