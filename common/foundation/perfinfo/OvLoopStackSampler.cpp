#include "perfinfo/OvLoopStackSampler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr int maxFrames = 64;
// How long the sampled thread has to answer: a thread in the kernel answers
// when it comes back to user space.
constexpr auto answerWithin = std::chrono::milliseconds(200);

// One capture at a time, shared with the signal handler: idle, asked (the
// handler may take it), taking (the handler writes it) and taken.
enum CaptureState { idle, asked, taking, taken };
std::atomic<int> captureState{idle};
void *captureFrames[maxFrames];
int captureDepth = 0;
std::mutex oneCaptureAtATime;

void onSampleSignal(int)
{
    int expected = asked;
    if (!captureState.compare_exchange_strong(expected, taking))
        return;
    captureDepth = backtrace(captureFrames, maxFrames);
    captureState.store(taken);
}

int sampleSignal()
{
    return SIGRTMIN + 3;
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The unwinder loads on its first use, which must not be in a handler.
        void *warm[2];
        backtrace(warm, 2);
        struct sigaction action = {};
        action.sa_handler = onSampleSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(sampleSignal(), &action, nullptr);
    });
}

QByteArray nameOf(void *address)
{
    Dl_info info = {};
    // A return address points after its call; one byte back lies in it.
    void *inCall = static_cast<char *>(address) - 1;
    if (!dladdr(inCall, &info) || !info.dli_fname)
        return QByteArray::number(quintptr(address), 16);
    QByteArray line = QByteArray(info.dli_fname).split('/').last() + "+0x"
                      + QByteArray::number(quintptr(inCall) - quintptr(info.dli_fbase), 16);
    if (info.dli_sname) {
        int status = 0;
        char *readable = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        line += ' ' + QByteArray(status == 0 && readable ? readable : info.dli_sname).left(240);
        std::free(readable);
    }
    return line;
}

} // namespace

std::unique_ptr<OvLoopStackSampler> OvLoopStackSampler::fromEnvironment(int tid)
{
    const QString file = qEnvironmentVariable("OV_STALL_STACKS");
    if (file.isEmpty())
        return nullptr;
    auto sampler = std::make_unique<OvLoopStackSampler>(tid, file);
    if (!sampler->isOpen())
        return nullptr;
    return sampler;
}

OvLoopStackSampler::OvLoopStackSampler(int tid, const QString &file) : m_tid(tid), m_out(file)
{
    if (m_out.open(QIODevice::WriteOnly | QIODevice::Append))
        installHandler();
}

bool OvLoopStackSampler::sample(const QString &header)
{
    note(header);
    std::lock_guard<std::mutex> hold(oneCaptureAtATime);
    captureState.store(asked);
    syscall(SYS_tgkill, getpid(), m_tid, sampleSignal());
    const auto until = std::chrono::steady_clock::now() + answerWithin;
    while (captureState.load() != taken && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int expected = asked;
    if (captureState.compare_exchange_strong(expected, idle)) {
        note(QStringLiteral("  (no answer)"));
        return false;
    }
    // The handler has it, or is writing it now.
    while (captureState.load() != taken)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The first two frames are the handler and the signal's return.
    for (int i = 2; i < captureDepth; ++i)
        m_out.write("  #" + QByteArray::number(i - 2) + ' ' + nameOf(captureFrames[i]) + '\n');
    m_out.flush();
    captureState.store(idle);
    return true;
}

void OvLoopStackSampler::note(const QString &line)
{
    m_out.write(line.toUtf8() + '\n');
    m_out.flush();
}
