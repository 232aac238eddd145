#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

OvDialogAutoAnswer::OvDialogAutoAnswer(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

OvDialogAutoAnswer::~OvDialogAutoAnswer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

OvDialogAutoAnswer &OvDialogAutoAnswer::clickButton(const QString &name)
{
    return run([name](QWidget *dialog) { click(dialog, name); });
}

OvDialogAutoAnswer &OvDialogAutoAnswer::pressKey(int key)
{
    return run([key](QWidget *dialog) { sendKey(dialog, key); });
}

OvDialogAutoAnswer &OvDialogAutoAnswer::run(const Answer &answer)
{
    answers.push_back(answer);
    return *this;
}

QAbstractButton *OvDialogAutoAnswer::findButton(QWidget *dialog, const QString &name)
{
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        if (b->objectName() == name)
            return b;
    for (QAbstractButton *b : buttons)
        if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')) == name)
            return b;
    return nullptr;
}

bool OvDialogAutoAnswer::click(QWidget *dialog, const QString &name)
{
    QAbstractButton *button = findButton(dialog, name);
    if (!button)
        return false;
    button->click();
    return true;
}

void OvDialogAutoAnswer::sendKey(QWidget *dialog, int key)
{
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

bool OvDialogAutoAnswer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
            answerLater(widget);
    }
    return QObject::eventFilter(watched, event);
}

void OvDialogAutoAnswer::answerLater(QWidget *window)
{
    Answer answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    QPointer<QWidget> target(window);
    last = window;
    // Queued: the show event arrives before exec() enters its loop.
    QTimer::singleShot(0, this, [this, target, answer] {
        if (!target)
            return;
        if (answer) {
            ++answeredCount;
            answer(target);
        }
        // A dialog nobody answers (or that an answer left open) must not hang the test.
        QTimer::singleShot(timeoutMs, this, [this, target] {
            if (target && target->isVisible() && QApplication::activeModalWidget() == target) {
                ++timedOutCount;
                // What the window said, for the failing test's log.
                QStringList texts;
                for (const QLabel *label : target->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts.append(label->text());
                qWarning().noquote() << "OvDialogAutoAnswer: closing an unanswered" << target->metaObject()->className()
                                     << target->windowTitle() << texts.join(QLatin1String(" | "));
                sendKey(target, Qt::Key_Escape);
            }
        });
    });
}
