#pragma once
// The body of the dialog that names one new thing (a folder of the program
// library): a label and one name field filled with a proposal. The plan
// dialogs' own body takes its place when it comes.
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
    QString name() const;
    void getFixedSize(int &width, int &height) override;
    // An empty name keeps the dialog open.
    bool onOk() override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
};
