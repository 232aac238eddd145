#include "control/external/ComboBoxNoWheel.h"

#include <QWheelEvent>

ComboBoxNoWheel::ComboBoxNoWheel(QWidget *parent)
    : QComboBox(parent)
{
}

void ComboBoxNoWheel::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
