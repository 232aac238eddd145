#include "ui/mainwindow/OvPlayProgressBar.h"

#include "shell/OvShellHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>

namespace {

QLabel *timeLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("00:00:00"), parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(70);
    label->setSizePolicy(QSizePolicy::Fixed, label->sizePolicy().verticalPolicy());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

OvPlayProgressBar::OvPlayProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uiPlayProgressBar"));
    auto *layout = new QHBoxLayout(this);
    m_currentTime = timeLabel("label_curTime", this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_leftTime = timeLabel("label_leftTime", this);
    layout->addWidget(m_currentTime);
    layout->addWidget(m_slider);
    layout->addWidget(m_leftTime);

    m_slider->setTracking(false);
    m_slider->setRange(0, sliderRange);
    connect(m_slider, &QSlider::sliderMoved, this, &OvPlayProgressBar::onSliderMoved);
    m_slider->installEventFilter(this);
    m_slider->setEnabled(false);

    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &OvPlayProgressBar::onProgressTimerSlot);
    m_pollTimer->start(pollIntervalMs);
}

OvPlayProgressBar::~OvPlayProgressBar()
{
    m_pollTimer->stop();
}

QString OvPlayProgressBar::currentTimeText() const
{
    return m_currentTime->text();
}

QString OvPlayProgressBar::leftTimeText() const
{
    return m_leftTime->text();
}

void OvPlayProgressBar::showTimes()
{
    m_currentTime->setText(formatDuration(m_position));
    m_leftTime->setText(formatDuration(m_duration - m_position));
}

void OvPlayProgressBar::setDuration(qint64 duration)
{
    m_duration = duration;
    if (duration > 0) {
        m_slider->setValue(int(m_position * sliderRange / duration));
        m_slider->setEnabled(true);
    } else if (duration == 0) {
        m_position = 0;
        m_slider->setValue(0);
        m_slider->setEnabled(false);
    }
    showTimes();
}

void OvPlayProgressBar::onProgressTimerSlot()
{
    if (m_duration <= 0 || !m_positionSource)
        return;
    m_position = m_positionSource();
    showTimes();
    const qint64 value = m_position * sliderRange / m_duration;
    if (value >= 0 && value <= sliderRange)
        m_slider->setValue(int(value));
}

int OvPlayProgressBar::sliderValueAt(int x) const
{
    const int span = m_slider->maximum() - m_slider->minimum();
    const int width = qMax(1, m_slider->width());
    return m_slider->minimum() + int(double(x) / width * span);
}

bool OvPlayProgressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_slider || m_duration < 1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_pollTimer->stop();
            m_dragging = true;
        }
        return true;
    case QEvent::MouseMove:
        if (!m_dragging)
            return false;
        m_slider->setValue(sliderValueAt(static_cast<QMouseEvent *>(event)->x()));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton) {
            m_dragging = false;
            const int value = qBound(0, sliderValueAt(release->x()), int(sliderRange));
            emit seeked(qint64(value) * m_duration / sliderRange);
            m_slider->setValue(value);
            m_pollTimer->start(pollIntervalMs);
        }
        return true;
    }
    case QEvent::Wheel:
        event->ignore();
        return true;
    default:
        return false;
    }
}

void OvPlayProgressBar::onSliderMoved(int value)
{
    m_lastSliderValue = value;
}

void OvPlayProgressBar::onSliderPressed()
{
    m_lastSliderValue = m_slider->value();
    m_pollTimer->stop();
}

void OvPlayProgressBar::onSliderRelease()
{
    m_pollTimer->start(pollIntervalMs);
}

void OvPlayProgressBar::reset()
{
    m_position = 0;
    m_slider->setValue(0);
}

void OvPlayProgressBar::stopTimer()
{
    m_pollTimer->stop();
}

void OvPlayProgressBar::setTimeLabelsHidden(bool hidden)
{
    m_currentTime->setHidden(hidden);
    m_leftTime->setHidden(hidden);
}
