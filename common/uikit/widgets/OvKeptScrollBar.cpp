#include "widgets/OvKeptScrollBar.h"

#include "widgets/OvKeptLook.h"

#include <QApplication>
#include <QDataStream>
#include <QEvent>
#include <QStyleOptionSlider>

namespace OvUILIB {

OvKeptScrollBar::OvKeptScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

QSize OvKeptScrollBar::sizeHint() const
{
    // Polished first, as the plain answer is: polishing may change the look.
    ensurePolished();
    if (!m_hint.isValid() || m_hintOrientation != orientation()) {
        m_hint = QScrollBar::sizeHint();
        m_hintOrientation = orientation();
    }
    return m_hint;
}

bool OvKeptScrollBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::DynamicPropertyChange:
        m_hint = QSize();
        break;
    default:
        break;
    }
    return QScrollBar::event(event);
}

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
