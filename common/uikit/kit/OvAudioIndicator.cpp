#include "kit/OvAudioIndicator.h"

#include "kit/OvGradientColorBar.h"

#include <QHBoxLayout>
#include <QTimerEvent>

namespace OvUILIB {

OvAudioIndicator::OvAudioIndicator(int channels, QWidget *parent) : QWidget(parent), channelCount(channels)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < channelCount; ++i) {
        auto *bar = new OvGradientColorBar(this);
        bar->setupLevelBar();
        bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        bar->setFixedWidth(6);
        layout->addWidget(bar);
        bars.append(bar);
    }
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    stop();
}

void OvAudioIndicator::start(int intervalMs)
{
    if (timerId)
        killTimer(timerId);
    timerId = startTimer(intervalMs, Qt::CoarseTimer);
}

void OvAudioIndicator::stop()
{
    if (timerId)
        killTimer(timerId);
    timerId = 0;
    for (OvGradientColorBar *bar : bars)
        bar->setLevel(0);
}

void OvAudioIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId || !levelProvider)
        return;
    const QList<float> levels = levelProvider();
    for (int i = 0; i < channelCount && i < levels.size(); ++i)
        bars[i]->setLevel(levels[i]);
}

}
