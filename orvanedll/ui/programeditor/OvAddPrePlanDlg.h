#pragma once
// The body of the dialog that names a pre-plan, program or main KV saved
// from the stage: its label, the name (filled with a proposal) and whether
// an item of the same name is replaced, and (where the caller asks for it)
// whether the new item is called as the main program or inserted. The plan
// dialogs' full body (with its name checks) takes its place when it comes.
#include "dialogs/OvDialogContentBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class OvAddPrePlanDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAddPrePlanDlg(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setName(const QString &name);
    QString name() const;
    bool replaceSameName() const;
    // Shows the choice between "主节目" and "插播" (main program first).
    void setInvokeChoiceVisible(bool visible);
    // The replace choice is offered only where the caller honours it.
    void setReplaceChoiceVisible(bool visible);
    bool insertChosen() const;
    void getFixedSize(int &width, int &height) override;
    // An empty name keeps the dialog open.
    bool onOk() override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
    QCheckBox *m_replace = nullptr;
    QRadioButton *m_normal = nullptr;
    QRadioButton *m_insert = nullptr;
};
