#include "widgets/OvKeptScrollBar.h"

#include "widgets/OvKeptLook.h"

#include <QApplication>
#include <QDataStream>
#include <QStyleOptionSlider>

namespace OvUILIB {

OvKeptScrollBar::OvKeptScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void OvKeptScrollBar::paintEvent(QPaintEvent *event)
{
    // The hovered and pressed parts are the bar's own to know; a bar that
    // fades in and out draws a state of its own too.
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton
        || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QByteArray details;
    QDataStream out(&details, QIODevice::WriteOnly);
    out << qint32(option.orientation) << option.minimum << option.maximum << option.sliderPosition
        << option.sliderValue << option.singleStep << option.pageStep << option.upsideDown
        << qint32(option.tickPosition) << option.tickInterval << option.notchTarget << option.dialWrapping;
    OvKeptLook::paint(this, QStyle::CC_ScrollBar, option, details);
}

} // namespace OvUILIB
