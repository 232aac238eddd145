// Plays LTC into a file (a sound server's pipe source) in real time, as a
// time-code generator would: 8-bit unsigned stereo at 44,100 Hz, the same
// time code on both channels, made by libltc's encoder.
//   ov_ltc_writer <file> <fps> <HH:MM:SS:FF>+<frames> [<HH:MM:SS:FF>+<frames> ...]
// Each run starts at its time code and plays that many frames; one run after
// another is a jump. Prints "RUN <time code>" as each run starts and
// "DONE <frames dropped>" at the end, then closes the file (the signal
// stops). Like a generator on a wire it never waits for its listener: what
// the pipe does not take at a frame's moment is dropped and counted.
#include <ltc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double sampleRate = 44100;

bool parseRun(const char *text, SMPTETimecode &start, int &frames)
{
    int h = 0, m = 0, s = 0, f = 0;
    if (std::sscanf(text, "%d:%d:%d:%d+%d", &h, &m, &s, &f, &frames) != 5 || frames < 0)
        return false;
    start = SMPTETimecode{};
    start.hours = static_cast<unsigned char>(h);
    start.mins = static_cast<unsigned char>(m);
    start.secs = static_cast<unsigned char>(s);
    start.frame = static_cast<unsigned char>(f);
    return true;
}

// Writes a frame if the pipe takes it now; false when it does not. A frame
// is smaller than PIPE_BUF, so a pipe takes it whole or not at all.
bool writeNow(int fd, const std::vector<unsigned char> &bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
    return true;
}

// A pipe opens for writing only once its reader is there; a reader that
// never comes ends the run instead of hanging it.
int openWhenRead(const char *path)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CREAT, 0644);
        if (fd >= 0 || errno != ENXIO)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    errno = ENXIO;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <file> <fps> <HH:MM:SS:FF>+<frames>...\n", argv[0]);
        return 2;
    }
    const double fps = std::atof(argv[2]);
    const LTC_TV_STANDARD standard = fps == 25 ? LTC_TV_625_50 : fps == 24 ? LTC_TV_FILM_24 : LTC_TV_525_60;
    // A listener that goes away is counted in the drops, not a crash.
    std::signal(SIGPIPE, SIG_IGN);
    const int out = openWhenRead(argv[1]);
    if (out < 0) {
        std::perror(argv[1]);
        return 1;
    }
    LTCEncoder *encoder = ltc_encoder_create(sampleRate, fps, standard, 0);
    ltc_encoder_set_volume(encoder, -6.0);
    std::vector<ltcsnd_sample_t> frame(ltc_encoder_get_buffersize(encoder));
    std::vector<unsigned char> stereo;
    const auto frameTime = std::chrono::duration<double>(1.0 / fps);
    auto due = std::chrono::steady_clock::now();
    int dropped = 0;
    for (int run = 3; run < argc; ++run) {
        SMPTETimecode start;
        int frames = 0;
        if (!parseRun(argv[run], start, frames)) {
            std::fprintf(stderr, "not a run: %s\n", argv[run]);
            return 2;
        }
        ltc_encoder_set_timecode(encoder, &start);
        std::printf("RUN %s\n", argv[run]);
        std::fflush(stdout);
        for (int i = 0; i < frames; ++i) {
            ltc_encoder_encode_frame(encoder);
            const int length = ltc_encoder_copy_buffer(encoder, frame.data());
            stereo.clear();
            for (int s = 0; s < length; ++s) {
                stereo.push_back(frame[s]);
                stereo.push_back(frame[s]);
            }
            std::this_thread::sleep_until(due);
            if (!writeNow(out, stereo))
                ++dropped;
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            ltc_encoder_inc_timecode(encoder);
        }
    }
    ltc_encoder_free(encoder);
    ::close(out);
    std::printf("DONE %d\n", dropped);
    return 0;
}
