#pragma once
// The analogue clock face as a widget: the clock editor's live preview. It
// repaints twice a second while it is shown and keeps no time of its own, so
// each repaint shows the synchronised clock's time at that moment.
#include "media/st_SimulateClockMediaStru.h"

#include <QWidget>

class QPainter;
class QTimer;

class SimulateClock : public QWidget
{
    Q_OBJECT
public:
    using Look = st_SimulateClockMediaStru::_SimulateClockInfo;
    static constexpr int repaintPeriodMs = 500;

    explicit SimulateClock(QWidget *parent = nullptr);
    ~SimulateClock() override;

    void setClockInfo(const Look &look);
    const Look &clockInfo() const { return look; }
    bool isTicking() const;

    // One face on any painter; the media item draws its pictures the same way.
    static void paintClock(QPainter *painter, const Look &look);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Look look;
    QTimer *timer;
};
