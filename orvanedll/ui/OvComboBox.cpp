#include "ui/OvComboBox.h"

OvComboBox::OvComboBox(QWidget* parent) : QComboBox(parent) {}

void OvComboBox::focusOutEvent(QFocusEvent* event)
{
    emit focusOut();
    QComboBox::focusOutEvent(event);
}

void OvComboBox::showPopup()
{
    const QString text = currentText();
    if (aboutToShowPopup)
        aboutToShowPopup();
    QComboBox::showPopup();
    setCurrentText(text);
}

void OvComboBox::hidePopup()
{
    if (aboutToHidePopup)
        aboutToHidePopup();
    QComboBox::hidePopup();
}
