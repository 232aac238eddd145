#pragma once
// The body of the dialog that names a pre-plan, program or main KV saved
// from the stage: its label (set by the opener), an editable name combo that
// suggests the base names of the current program's media, the hidden choice
// between "主节目" and "插播" (shown where the opener honours it) and the
// "不再提醒" switch bound to "NoSavePrePlanConfirmationTip". A blank name
// keeps the dialog open with a box titled by the active media group's kind;
// the name is returned as typed. The dialog creates nothing itself.
#include "dialogs/OvDialogContentBase.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
namespace OvUILIB { class OvToolButton; }

class OvAddPrePlanDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr const char *noTipKey = "NoSavePrePlanConfirmationTip";

    explicit OvAddPrePlanDlg(QWidget *parent = nullptr);

    void setLabelText(const QString &label);
    void setLabel(const QString &label) { setLabelText(label); }
    void setName(const QString &name);
    // The name as typed (untrimmed).
    QString name() const;
    // Shows the choice between "主节目" and "插播" (main program first).
    void setInvokeChoiceVisible(bool visible);
    bool insertChosen() const;

    QComboBox *nameBox() const { return m_name; }
    OvUILIB::OvToolButton *notifySwitch() const { return m_notify; }
    QStringList suggestions() const { return m_suggestions; }

    // The unique complete base names of the media of the current stage's
    // current program, in order.
    static QStringList currentProgramBaseNames();
    // The non-empty complete base names of the paths, each once, in order.
    static QStringList uniqueBaseNames(const QStringList &paths);

    // param / result: an st_SavePrePlanParam *.
    void setParam(void *param) override;
    void getParam(void *result) override;
    // A blank name keeps the dialog open; else a changed switch is stored
    // through the system-setting command.
    bool onOk() override;

private:
    void buildInvokeRow();
    void refuseBlankName();

    QLabel *m_label = nullptr;
    QComboBox *m_name = nullptr;
    QFrame *m_invokeRow = nullptr;
    QRadioButton *m_normal = nullptr;
    QRadioButton *m_insert = nullptr;
    OvUILIB::OvToolButton *m_notify = nullptr;
    QStringList m_suggestions;
};
