#include "shell/OvExitWatchdog.h"

#include "shell/OvLogCategories.h"

#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"

#include <cstdio>
#include <cstdlib>

namespace {
const char *const noticeTitle = "Orvane Assert";
const char *const noticeText = "Process blocked!";
// Long enough for anyone to read the notice; the process must end some time.
const int noticeWaitMs = 24 * 3600 * 1000;

bool readDevelopTool()
{
    OvConfiger *settings = OvConfiger::instance();
    return settings && settings->getConfigBool(QStringLiteral("DevelopTool"));
}
}

OvExitWatchdog &OvExitWatchdog::instance()
{
    static OvExitWatchdog watchdog;
    return watchdog;
}

OvExitWatchdog::~OvExitWatchdog()
{
    disarm();
}

void OvExitWatchdog::arm(int timeoutMs)
{
    const bool developTool = readDevelopTool();
    std::lock_guard<std::mutex> guard(mutex);
    if (armed)
        return;
    armed = true;
    ++generation;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    thread = std::thread(&OvExitWatchdog::watch, this, deadline, generation, developTool);
}

void OvExitWatchdog::disarm()
{
    std::thread old;
    {
        std::lock_guard<std::mutex> guard(mutex);
        armed = false;
        ++generation;
        old.swap(thread);
    }
    changed.notify_all();
    if (old.joinable())
        old.join();
}

bool OvExitWatchdog::isArmed() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return armed;
}

void OvExitWatchdog::setNotice(Notice replacement)
{
    std::lock_guard<std::mutex> guard(mutex);
    notice = std::move(replacement);
}

void OvExitWatchdog::showSystemNotice(const char *title, const char *text)
{
    const QString t = QString::fromLatin1(title);
    const QString m = QString::fromLatin1(text);
    const struct { const char *program; QStringList arguments; } boxes[] = {
        {"zenity", {QStringLiteral("--error"), QStringLiteral("--title=") + t, QStringLiteral("--text=") + m}},
        {"kdialog", {QStringLiteral("--title"), t, QStringLiteral("--error"), m}},
        {"xmessage", {QStringLiteral("-title"), t, QStringLiteral("-buttons"), QStringLiteral("OK"), m}},
    };
    for (const auto &box : boxes) {
        const QString program = OvProcessLauncher::resolveProgram(QString::fromLatin1(box.program));
        if (!program.isEmpty() && OvProcessLauncher::run(program, box.arguments, noticeWaitMs).started)
            return;
    }
}

void OvExitWatchdog::watch(std::chrono::steady_clock::time_point deadline, unsigned myGeneration, bool developTool)
{
    Notice show;
    {
        std::unique_lock<std::mutex> guard(mutex);
        if (changed.wait_until(guard, deadline, [&] { return generation != myGeneration; }))
            return;
        show = notice ? notice : Notice(&OvExitWatchdog::showSystemNotice);
    }
    qCCritical(orvaneCategory, "Shut-down did not finish in time; the exit watchdog ends the process");
    std::fflush(nullptr);
    if (developTool)
        show(noticeTitle, noticeText);
    std::_Exit(exitCode);
}
