#pragma once
// The body of the unlock prompt: one password field. Apply closes the frame
// with 1024 only when the typed text is the lock password; a wrong one
// keeps the prompt open, says so and empties the field.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QLineEdit;

class OvPasswordDetectionDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum { Accepted = 1024 };
    explicit OvPasswordDetectionDlg(QWidget *parent = nullptr);

    void onApply() override;
    QLineEdit *passwordEdit() const { return m_edit; }
    QLabel *hintLabel() const { return m_hint; }

private:
    QLineEdit *m_edit;
    QLabel *m_hint;
};
