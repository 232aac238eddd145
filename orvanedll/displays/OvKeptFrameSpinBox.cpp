#include "displays/OvKeptFrameSpinBox.h"

#include "widgets/OvKeptLook.h"

#include <QDataStream>
#include <QStyleOptionSpinBox>

void OvKeptFrameSpinBox::paintEvent(QPaintEvent *)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QByteArray details;
    QDataStream out(&details, QIODevice::WriteOnly);
    out << quint32(option.stepEnabled) << qint32(option.buttonSymbols) << option.frame;
    OvUILIB::OvKeptLook::paint(this, QStyle::CC_SpinBox, option, details);
}
