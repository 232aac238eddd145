#pragma once
// An FFmpeg interrupt callback that cuts a blocking open or probe off once
// its time limit has passed, for openers that have no abort flag of their own.
#include <chrono>

struct AVIOInterruptCB;

class MediaOpenDeadline {
public:
    explicit MediaOpenDeadline(int limitMs);
    // Points the callback at this object, which must outlive the FFmpeg calls.
    void install(AVIOInterruptCB* callback);
    bool expired() const;

private:
    static int interrupt(void* self);
    std::chrono::steady_clock::time_point m_deadline;
};
