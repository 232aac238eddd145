#include "ui/mainwindow/OvTextTicker.h"

#include "shell/OvShellHelpers.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int tailMargin = 5;
// Where the first copy starts after the tail.
constexpr int firstCopyGap = 25;
constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

OvTextTicker::OvTextTicker(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(stepMs);
    connect(m_timer, &QTimer::timeout, this, &OvTextTicker::step);
}

void OvTextTicker::setText(const QString &text)
{
    m_text = text;
    m_elidedText = text;
    measure();
    update();
}

void OvTextTicker::setScrolling(bool on)
{
    if (on) {
        m_timer->start(stepMs);
        return;
    }
    m_timer->stop();
    m_offset = 0;
    update();
}

bool OvTextTicker::isScrolling() const
{
    return m_timer->isActive();
}

void OvTextTicker::step()
{
    update();
    if (++m_offset > m_text.size())
        m_offset = 0;
}

void OvTextTicker::measure()
{
    m_textWidth = fontMetrics().horizontalAdvance(m_text);
    m_elidedText = m_textWidth > width() ? elideText(m_text, font(), width()) : m_text;
}

void OvTextTicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int w = width();
    const int h = height();
    if (!m_timer->isActive()) {
        painter.drawText(QRect(0, 0, w, h), textFlags, m_elidedText);
        return;
    }
    const QString tail = m_text.mid(m_offset);
    painter.drawText(QRect(tailMargin, 0, w - 2 * tailMargin, h), textFlags, tail);
    // A text without width would never move the copies on.
    const int advance = m_textWidth + copyGap;
    for (int x = fontMetrics().horizontalAdvance(tail) + firstCopyGap; x < w; x += advance)
        painter.drawText(QRect(x, 0, w - x - tailMargin, h), textFlags, m_text);
}

void OvTextTicker::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    measure();
}
