#pragma once
// Answers modal dialogs in widget tests. Queue one answer per expected
// dialog; when a modal window shows (QDialog::exec, the framed dialogs'
// wrapper), the next answer runs once the dialog's event loop has started:
// click a button found by object name or text, press a key, or run a
// closure. A dialog still open after the time-out is closed with Escape and
// counted in timedOut(), so a missing answer fails the test instead of
// hanging it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>

class QAbstractButton;

class OvDialogAutoAnswer : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(QWidget *dialog)>;

    explicit OvDialogAutoAnswer(QObject *parent = nullptr);
    ~OvDialogAutoAnswer() override;

    // Clicks the button whose object name or text (without '&') is `name`.
    OvDialogAutoAnswer &clickButton(const QString &name);
    OvDialogAutoAnswer &pressKey(int key);
    OvDialogAutoAnswer &run(const Answer &answer);

    void setTimeout(int milliseconds) { timeoutMs = milliseconds; }
    int answered() const { return answeredCount; }
    int timedOut() const { return timedOutCount; }
    int pending() const { return int(answers.size()); }
    // The window the last answer was given to (null once it is destroyed).
    QWidget *lastDialog() const { return last; }

    // Helpers for answers.
    static QAbstractButton *findButton(QWidget *dialog, const QString &name);
    static bool click(QWidget *dialog, const QString &name);
    static void sendKey(QWidget *dialog, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answerLater(QWidget *window);

    std::deque<Answer> answers;
    QPointer<QWidget> last;
    int timeoutMs = 10000;
    int answeredCount = 0;
    int timedOutCount = 0;
};
