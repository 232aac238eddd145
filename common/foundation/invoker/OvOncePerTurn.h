#pragma once
// A call made at most once per turn of the event loop, however often it is
// asked for in that turn: the first request posts it to the context's
// thread, and later ones add nothing until it has run. For work that follows
// a burst of changes (thousands of items made in one handler) once, after
// the burst. Keep it as a member of its context: the call is dropped with
// the context, and must not outlive this object.
#include <QObject>

#include <functional>

class OvOncePerTurn
{
public:
    OvOncePerTurn(QObject *context, std::function<void()> call);
    OvOncePerTurn(const OvOncePerTurn &) = delete;
    OvOncePerTurn &operator=(const OvOncePerTurn &) = delete;

    void request();
    // Runs a pending call at once (for a reader that needs its result in
    // this turn); the posted one then finds nothing to do.
    void runNow();
    bool isPending() const { return m_pending; }

private:
    QObject *m_context;
    std::function<void()> m_call;
    bool m_pending = false;
};
