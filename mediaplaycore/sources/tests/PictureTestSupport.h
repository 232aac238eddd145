#pragma once
// Shared by the picture and live-source tests: pictures made with the ffmpeg
// program, a capture of the engine's debug lines, a scoped largest-texture
// size, a queue reader that keeps the samples, and child processes that run
// one test case of this program as the other side of a shared-memory link.
#include "sources/CQueue.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace PictureTest {

// One picture of that size from a lavfi source ("testsrc2", "color=c=red"...)
// in the pixel format given, written by the ffmpeg program.
bool makePicture(const QString& path, const QString& size, const QString& pixelFormat,
                 const QString& source = QStringLiteral("testsrc2"));

// The engine's debug lines written while it lives.
class DebugLines {
public:
    DebugLines();
    ~DebugLines();
    bool contains(const std::string& text) const;
    std::vector<std::string> lines() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// Sets the process-wide largest texture and puts 8192 x 8192 back afterwards.
class MaxTextureScope {
public:
    MaxTextureScope(int32_t width, int32_t height);
    ~MaxTextureScope();
};

// Pops samples until the predicate holds for those taken so far (or the time is up).
std::vector<SamplePtr> takeUntil(CQueue* queue, const std::function<bool(const std::vector<SamplePtr>&)>& done,
                                 int timeoutMs = 20000);
// Pops exactly count samples (fewer when the time is up).
std::vector<SamplePtr> take(CQueue* queue, size_t count, int timeoutMs = 20000);
// Waits (bounded) until the condition holds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
// Waits until the queue holds count samples without taking them.
bool waitForCount(CQueue* queue, int32_t count, int timeoutMs = 20000);

// Another process running one test case of this program, talked to by lines
// on its standard input and output.
class ChildProcess {
public:
    // The case runs with OV_CHILD_ROLE=role and the given arguments in OV_CHILD_ARGS.
    ChildProcess(const QString& testCase, const QString& role, const QStringList& arguments,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~ChildProcess();
    bool started() const { return m_started; }
    // Writes the line and waits for the child's answer line.
    QString ask(const QString& line, int timeoutMs = 20000);
    // The next line the child writes.
    QString readLine(int timeoutMs = 20000);

private:
    QProcess m_process;
    bool m_started = false;
};

// In a child: the role it was started for (empty in a normal run) and its arguments.
QString childRole();
QStringList childArguments();
// In a child: answers one line on standard output.
void childAnswer(const QString& line);
// In a child: the next command line from standard input (empty at its end).
std::string childCommand();

} // namespace PictureTest
