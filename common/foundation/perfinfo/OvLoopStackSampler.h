#pragma once
// Writes the stack of a thread of this process to a file while that
// thread's event loop is held: for a person looking for what holds a window
// in a long run. Asked for with OV_STALL_STACKS=<file>; without it nothing
// is sampled and no signal handler is installed.
//
// The watched thread is interrupted by a real-time signal whose handler
// only records the return addresses; the sampling thread names them (the
// library, its offset for addr2line, and the nearest exported symbol).
#include <QFile>
#include <QString>

#include <memory>

class OvLoopStackSampler
{
public:
    // A sampler of the thread tid into the file OV_STALL_STACKS names, or
    // none when it is unset or cannot be opened.
    static std::unique_ptr<OvLoopStackSampler> fromEnvironment(int tid);
    OvLoopStackSampler(int tid, const QString &file);

    bool isOpen() const { return m_out.isOpen(); }
    // The thread's stack now, under the header; false when the thread did
    // not answer the signal in time (it is then written without frames).
    bool sample(const QString &header);
    // A line of its own (how a sampled stop ended).
    void note(const QString &line);

private:
    const int m_tid;
    QFile m_out;
};
