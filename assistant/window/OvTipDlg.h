#pragma once
// The assistant's tip box: a frameless purple dialog with a title strip, a
// text and its buttons (Ok and Cancel 64 x 22, Yes and No 48 x 22, 10 px
// apart). Closing it by Escape or the close mark counts as Cancel.
#include <QDialog>

class QLabel;

class OvTipDlg : public QDialog
{
    Q_OBJECT
public:
    enum Button { Ok = 0x400, Yes = 0x4000, No = 0x10000, Cancel = 0x400000 };
    enum Icon { Question = 1, Information = 2, Warning = 3, Critical = 4 };

    OvTipDlg(QWidget *parent, Icon icon, const QString &title, const QString &text, int buttons);

    // The button pressed; Cancel when the box was closed otherwise.
    int answer() const { return pressed; }
    QString text() const;

    static int question(QWidget *parent, const QString &title, const QString &text, int buttons = Ok | Cancel);
    static int warning(QWidget *parent, const QString &title, const QString &text, int buttons = Ok);

private:
    void addButton(class QHBoxLayout *row, Button button, const QString &label);

    int pressed = Cancel;
    QLabel *message = nullptr;
};
