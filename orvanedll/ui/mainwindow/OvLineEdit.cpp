#include "ui/mainwindow/OvLineEdit.h"

OvLineEdit::OvLineEdit(QWidget *parent) : QLineEdit(parent) {}

void OvLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void OvLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}
