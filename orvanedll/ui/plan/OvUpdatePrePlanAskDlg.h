#pragma once
// The question before a pre-plan, main KV or picture KV is overwritten with
// what the current stage shows, with the "不再提醒" switch bound to the
// setting "NoUpdatePrePlanConfirmationTip".
#include "dialogs/OvDialogContentBase.h"

class QLabel;
namespace OvUILIB { class OvToolButton; }

class OvUpdatePrePlanAskDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr const char *noTipKey = "NoUpdatePrePlanConfirmationTip";

    explicit OvUpdatePrePlanAskDlg(QWidget *parent = nullptr);

    void setQuestion(const QString &text);
    QLabel *questionLabel() const { return m_label; }
    OvUILIB::OvToolButton *notifySwitch() const { return m_notify; }

    // Stores a changed switch through the system-setting command.
    bool onOk() override;

private:
    QLabel *m_label = nullptr;
    OvUILIB::OvToolButton *m_notify = nullptr;
};
