#pragma once
// A lock-step point of the station network, made as a local object by a
// command's redo that must run in step on every station. The name is unique
// to the calling function (the same on every station, which run one build);
// progress values grow along the code (callers pass source line numbers).
// `syncAndWait` reports this station's progress and waits, turning the event
// loop without user input, until every station of the command reached the
// same point, and returns the top station's value for it.
//
// Points are active only while "FrameSynchro" is on, a command is executing,
// the network core accepts the lock-step and no wait of this point has timed
// out; an inactive point reports nothing and answers its own value at once.
// Main thread only; points nest as the calls that make them.
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class OvNetPointer : public QObject
{
public:
    // Bus message announcing a reached point: tuple (QString name, double
    // progress, QVariant result).
    static constexpr int pointReachedMessage = 2522;

    explicit OvNetPointer(const QString &name);
    ~OvNetPointer() override;
    OvNetPointer(const OvNetPointer &) = delete;
    OvNetPointer &operator=(const OvNetPointer &) = delete;

    QString name() const { return m_name; }
    double progress() const { return m_progress; }
    bool isActive() const;

    // Reports the progress (-1: the last one plus one) without waiting.
    void updateProgress(int value = -1);
    // Reports the progress and waits at most the time-out for every station;
    // the agreed value, or this station's own on time-out or when inactive.
    QVariant syncAndWait(int timeoutMs, int value, const std::function<QVariant()> &resultFunction = {});
    // Waits as `syncAndWait` only when the predicate holds; otherwise reports
    // nothing and answers this station's own value.
    QVariant syncWhen(int timeoutMs, int value, const std::function<bool()> &predicate,
                      const std::function<QVariant()> &resultFunction = {});

    // The innermost live point (null when none).
    static OvNetPointer *innermost();

private:
    void onPointReached(QEvent *event);
    void advance(int value);

    QString m_name;
    double m_progress = -1.0;
    bool m_active = true;
    bool m_reached = true;
    QVariant m_result;
    OvNetPointer *m_next = nullptr;
};
