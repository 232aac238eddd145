#pragma once
// The body of the dialog that names a new group of the program library: one
// label (set by the opener) and one line edit filled with a proposal. A
// blank name, or the name of an existing program group (compared trimmed,
// exactly and case-sensitively, with the direct child groups of the first
// group of type 256), keeps the dialog open with a box titled by the active
// media group's kind; the name is returned as typed.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QLineEdit;

class OvAddProgramDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAddProgramDlg(QWidget *parent = nullptr);

    void setLabelText(const QString &label);
    void setName(const QString &name);
    // The name as typed (untrimmed).
    QString name() const;
    QLineEdit *nameEdit() const { return m_name; }

    // Whether a direct child group of the program groups' parent has the
    // trimmed name.
    static bool isProgramGroupName(const QString &name);

    // param / result: a QString *.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

private:
    QString refusalTitle() const;

    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
};
