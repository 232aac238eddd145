#include "features/clock/SimulateClock.h"

#include "media/OvAnalogClockPainter.h"

#include <QPainter>
#include <QTimer>

SimulateClock::SimulateClock(QWidget *parent)
    : QWidget(parent)
    , timer(new QTimer(this))
{
    timer->setInterval(repaintPeriodMs);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

SimulateClock::~SimulateClock() = default;

void SimulateClock::setClockInfo(const Look &given)
{
    look = given;
    update();
}

bool SimulateClock::isTicking() const
{
    return timer->isActive();
}

void SimulateClock::paintClock(QPainter *painter, const Look &look)
{
    if (painter)
        OvAnalogClockPainter::paint(*painter, look);
}

void SimulateClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintClock(&painter, look);
}

// A hidden preview has nothing to show; it stops waking the program.
void SimulateClock::showEvent(QShowEvent *event)
{
    timer->start();
    QWidget::showEvent(event);
}

void SimulateClock::hideEvent(QHideEvent *event)
{
    timer->stop();
    QWidget::hideEvent(event);
}
