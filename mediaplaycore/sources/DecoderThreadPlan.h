#pragma once
// How many threads one software decoder should run on, within its share of
// the processors (DecoderThreadShare). Frame threads cost CPU of their own: a
// full-HD H.264 frame takes about a quarter more CPU decoded on three frame
// threads than on one, while one thread decodes it several times faster than
// real time. So a light stream (up to full HD at 30 frames a second) whose
// decoder can be closed and opened afresh at a closed key frame starts on one
// thread; its thread's CPU time is measured against the stream's own time,
// and once it decodes busier than half of real time it asks for its full
// share. Any other stream decodes on its share, which follows the decoders
// opened and closed since. The decoder reopens when what it asks for
// differs from what it runs, at the next closed key frame; one falling
// behind on its one thread takes more at the next key frame of any kind.
class DecoderThreadPlan {
public:
    // Full HD at 30 frames a second.
    static constexpr double kLightPixelRate = 1920.0 * 1080.0 * 30.0;
    // Decoding busier than this part of real time on one thread needs more threads.
    static constexpr double kBusyLimit = 0.5;
    // Busier than this, one thread is about to fall behind the stream.
    static constexpr double kBehindLimit = 0.9;
    // Frames measured together: a second at 25 frames a second, so one slow
    // frame (a key frame) does not count alone.
    static constexpr int kFramesMeasured = 25;
    // Frames further apart than this are across a gap or a seek, not a step.
    static constexpr double kLongestStep = 1.0;

    // The stream seconds a frame lasts: the step from the previous frame's
    // time where both are known and the step is plausible, else the interval
    // guessed from the stream's header. A header can guess wrong (a variable
    // frame rate written as 1 fps), and a busy stream measured against a
    // long guess would never ask for more threads.
    static double frameStep(double frameSeconds, double previousSeconds, double guessedInterval);

    // A new stream: `pixelRate` pixels a second (0 when unknown), `reopenable`
    // when its closed key frames are recognised; streams up to `lightLimit`
    // pixels a second start on one thread.
    void start(double pixelRate, bool reopenable, double lightLimit = kLightPixelRate);
    // Threads to run on, given the decoder's current share of the processors.
    int threadsWanted(int share) const;
    // One frame decoded on one thread: the thread's CPU seconds spent on it and
    // the stream seconds it lasts.
    void noteFrame(double cpuSeconds, double streamSeconds);
    // Decodes on one thread until measured busy.
    bool onOneThread() const { return m_light && !m_busy; }
    // Measured so busy on one thread that it should not wait for a closed
    // key frame to take more: a stream of open groups has none after its first.
    bool fallingBehind() const { return m_light && m_behind; }

private:
    bool m_light = false;
    bool m_busy = false;
    bool m_behind = false;
    int m_frames = 0;
    double m_cpuSeconds = 0;
    double m_streamSeconds = 0;
};
