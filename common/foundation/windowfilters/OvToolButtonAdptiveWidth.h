#pragma once
// Keeps a tool button as wide as its text plus a margin: on each resize the
// button's width is fixed to the text's width in its font plus `extraWidth`.
// A text change takes effect with the next resize.
#include <QObject>

class QAbstractButton;

class OvToolButtonAdptiveWidth : public QObject
{
    Q_OBJECT
public:
    OvToolButtonAdptiveWidth(QAbstractButton *button, int extraWidth);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int extraWidth;
};
