#pragma once
// The body of the unlock prompt: the lock password, an eye button that shows
// what was typed, the hint the operator stored with the password, and a red
// line for a wrong password. Apply, Return and keypad Enter check the text
// against the stored salted hash (in constant time); the right password
// ends the framed dialog with Ok. Each wrong password makes the next check
// wait a little longer, so guessing at the keyboard is slow; what is typed
// meanwhile is kept and checked when the wait is over.
#include "dialogs/OvDialogContentBase.h"

#include <QTimer>

namespace OvUILIB {
class OvToolButton;
}
class QFrame;
class QLabel;
class QLineEdit;

class OvPasswordDetectionDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvPasswordDetectionDlg(QWidget *parent = nullptr);
    ~OvPasswordDetectionDlg() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void onApply() override;

    // How long the next check waits after `failures` wrong passwords.
    static int waitAfterFailures(int failures);
    int failures() const { return m_failures; }
    bool isWaiting() const { return m_wait.isActive(); }

private:
    void buildForm();
    void check();
    void onVisibleClicked();
    bool isInPrompt(QObject *watched) const;

    QLineEdit *lineEdit = nullptr;
    OvUILIB::OvToolButton *btnVisible = nullptr;
    QFrame *frame_3 = nullptr;
    QLabel *lbl_tip = nullptr;
    QLabel *lbl_detection = nullptr;
    QTimer m_wait;
    int m_failures = 0;
    bool m_checkPending = false;
};
