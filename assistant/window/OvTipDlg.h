#pragma once
// The assistant's message box: a framed dialog whose body is the icon
// (40 x 40) beside the word-wrapped message, sized by the message's lines.
// The assistant asks with no default button; a box closed without a button
// answers as its frame does (Cancel when it has one).
#include "window/OvFrameDialog.h"

#include <QPixmap>

class QLabel;

class OvTipDlg : public OvFrameDialog
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlg(QWidget *parent = nullptr);
    OvTipDlg(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent = nullptr);

    // Sets the message and sizes the box around its lines.
    void setText(const QString &text);
    QString text() const;
    void setIcon(Icon icon);
    Icon icon() const;
    void setIconPixmap(const QPixmap &pixmap);
    QPixmap iconPixmap() const;
    static QString iconPath(Icon icon);

    static int question(QWidget *parent, const QString &title, const QString &text,
                        StandardButtons buttons = StandardButtons(Ok | Cancel), StandardButton defaultButton = NoButton);
    static int information(QWidget *parent, const QString &title, const QString &text,
                           StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static int warning(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons = Ok,
                       StandardButton defaultButton = NoButton);
    static int critical(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons = Ok,
                        StandardButton defaultButton = NoButton);

private:
    static int run(Icon icon, QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                   StandardButton defaultButton);

    QLabel *iconLabel = nullptr;
    QLabel *message = nullptr;
};
