#pragma once
// The ruler of one program on the time line: which stretch of the program's
// time the rows show (currentTime, spacing in ms per pixel, range in pixels)
// and where the pointer stands. Every time-line widget of the program
// converts pixels and milliseconds through it and repaints on its signals;
// moving the pointer pauses a playing program and seeks it.
//
// The ruler never divides by zero or goes below the start: spacing stays at
// least 2.5 ms per pixel, currentTime and pointTime at least 0.
#include <QObject>
#include <QPointer>
#include <QTime>

class OvProgramItem;
class QTimer;

class OvTimeLine : public QObject
{
    Q_OBJECT
public:
    static constexpr double minSpacing = 2.5;
    // How often the pointer follows a playing program.
    static constexpr int refreshIntervalMs = 20;

    explicit OvTimeLine(OvProgramItem *program, QObject *parent = nullptr);
    ~OvTimeLine() override;

    OvProgramItem *program() const { return m_program; }
    int duration() const;
    int visibleSpan() const;
    int endTime() const;
    int posOfTime(int time) const;
    int timeOfPos(int x) const;
    double spacing() const { return m_spacing; }
    int pointTime() const { return m_pointTime; }
    int lastPointTime() const { return m_lastPointTime; }
    int currentTime() const { return m_currentTime; }
    int range() const { return m_range; }

    void setRange(int range);
    void setSpacing(double spacing);
    void followPointTime(int time, bool scroll);
    void setPointTimeAtPos(int x);
    static bool isFollowOff();

    // The tick step of the time scale at a spacing: 2, 5 or 10 times the
    // power of ten at or below the time 32 pixels cover.
    static int tickStep(double spacing);
    // "hh:mm:ss" then the milliseconds after the separator.
    static QString formatTime(int ms, QChar separator);

    // The refresh timer follows the program's play position while it plays.
    void startRefresh();
    void stopRefresh();
    bool isRefreshing() const;

signals:
    void pointTimeChanged(int lastTime, int time);
    void currentTimeChanged(int time);
    void rangeRanged(int range);
    void spacingChanged(double spacing);

public slots:
    void setCurrentTime(int currentTime);
    void setPointTime(int pointTime);
    void slot_pointTimeChanged(int lastTime, int currentTime);
    void slot_refreshPointTime();
    void slot_refreshPointTime1(int time);

private:
    // currentTime kept within [0, duration - visible span].
    int clampedStart(int time) const;
    void pauseAndSeek();

    int m_currentTime = 0;
    int m_pointTime = 0;
    int m_lastPointTime = 0;
    double m_spacing = 10.0;
    int m_range = 0;
    QTimer *m_refreshTimer = nullptr;
    QPointer<OvProgramItem> m_program;
    QTime m_lastRefresh;
};
