#pragma once
// An unlock that asks for the program password runs a modal prompt, inside
// which input keeps arriving (a fader streams some 44 packets a second). So
// a binding manager defers it to the event loop and, from the moment it is
// scheduled until the prompt has closed, is busy: every binding is skipped
// and no second prompt can stack behind the first. Main thread only.
#include <QObject>

class OvDeferredUnlock : public QObject
{
    Q_OBJECT
public:
    // Whether the unlock of the lock command with this value must wait for
    // the prompt: editing is locked, a password is set and the value asks to
    // unlock.
    static bool needsPrompt(int id, bool unlocking);

    bool isBusy() const { return m_pending || m_running; }
    // Schedules the unlock once; false when one is already on its way.
    bool schedule();

private:
    void run();

    bool m_pending = false;
    bool m_running = false;
};
