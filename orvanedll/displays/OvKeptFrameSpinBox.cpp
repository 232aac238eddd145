#include "displays/OvKeptFrameSpinBox.h"

#include "widgets/OvKeptLook.h"

#include <QDataStream>
#include <QStyleOptionSpinBox>

QByteArray OvKeptFrameSpinBox::lookDetails(const QStyleOptionSpinBox &option)
{
    QByteArray details;
    QDataStream out(&details, QIODevice::WriteOnly);
    out << quint32(option.stepEnabled) << qint32(option.buttonSymbols) << option.frame;
    return details;
}

void OvKeptFrameSpinBox::paintEvent(QPaintEvent *)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    OvUILIB::OvKeptLook::paint(this, QStyle::CC_SpinBox, option, lookDetails(option));
}
