#pragma once
// The manager password prompt of the click-to-play page: a panel inside
// the page, not a window. "进入" checks the typed text against the stored
// manager password; a wrong one shows "密码错误!" and, after three wrong
// tries, the button is not heeded for a wait that grows with every further try (the
// count is kept across prompts). Focus leaving both controls, or a press
// outside the prompt on a watched widget, closes the prompt.
#include "features/clickplay/OvDemandPassword.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class OvClickPlayPassWordDlg : public QWidget
{
    Q_OBJECT
public:
    explicit OvClickPlayPassWordDlg(QWidget *parent = nullptr);

    QLineEdit *passwordField() const { return m_field; }
    QPushButton *enterButton() const { return m_enter; }
    QWidget *errorLine() const { return m_error; }
    // The tries of every prompt of the process.
    static OvDemandPassword &guard();
    // Whether a check now would not be heeded (the wait after the last
    // wrong try has not passed).
    static bool resting();

signals:
    void passwordCorrect();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QElapsedTimer &restClock();
    void check();

    QLineEdit *m_field;
    QPushButton *m_enter;
    QWidget *m_error;
};
