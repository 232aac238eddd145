#include "ui/medialibrary/OvElidedNameLabel.h"

#include <QTimer>

OvElidedNameLabel::OvElidedNameLabel(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    // The elided text decides what shows, not the label's size hint.
    setMinimumWidth(1);
    m_timer->setInterval(scrollStepMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_offset = m_text.isEmpty() ? 0 : (m_offset + 1) % m_text.size();
        showText();
    });
}

void OvElidedNameLabel::setText(const QString &text)
{
    m_text = text;
    if (m_offset >= m_text.size())
        m_offset = 0;
    showText();
}

void OvElidedNameLabel::setScrolling(bool on)
{
    if (on) {
        if (!m_timer->isActive())
            m_timer->start();
        return;
    }
    m_timer->stop();
    m_offset = 0;
    showText();
}

bool OvElidedNameLabel::isScrolling() const
{
    return m_timer->isActive();
}

void OvElidedNameLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showText();
}

void OvElidedNameLabel::showText()
{
    const QString shown = m_text.mid(m_offset);
    QLabel::setText(fontMetrics().elidedText(shown, Qt::ElideRight, qMax(0, contentsRect().width())));
}
