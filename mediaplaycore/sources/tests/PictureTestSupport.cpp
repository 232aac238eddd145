#include "PictureTestSupport.h"

#include "MediaTestSupport.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/MaxTextureSize.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace PictureTest {

namespace {
const QString kAnswerMark = QStringLiteral("@@ ");
}

bool makePicture(const QString& path, const QString& size, const QString& pixelFormat, const QString& source)
{
    const QString joiner = source.contains(QLatin1Char('=')) ? QStringLiteral(":") : QStringLiteral("=");
    return MediaTest::makeMedia({"-f", "lavfi", "-i", source + joiner + "size=" + size, "-frames:v", "1", "-update", "1",
                                 "-pix_fmt", pixelFormat, path});
}

DebugLines::DebugLines()
{
    PlayerCoreLog::setDebuggerOutput([this](const std::wstring& line) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lines.push_back(QString::fromStdWString(line).toStdString());
    });
}

DebugLines::~DebugLines()
{
    PlayerCoreLog::setDebuggerOutput(nullptr);
}

bool DebugLines::contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> DebugLines::lines() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lines;
}

MaxTextureScope::MaxTextureScope(int32_t width, int32_t height)
{
    MaxTextureSize::set(width, height);
}

MaxTextureScope::~MaxTextureScope()
{
    MaxTextureSize::set(8192, 8192);
}

std::vector<SamplePtr> takeUntil(CQueue* queue, const std::function<bool(const std::vector<SamplePtr>&)>& done,
                                 int timeoutMs)
{
    std::vector<SamplePtr> taken;
    QElapsedTimer clock;
    clock.start();
    while (!done(taken) && clock.elapsed() < timeoutMs) {
        SamplePtr sample;
        if (queue && queue->TryPop(&sample))
            taken.push_back(std::move(sample));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return taken;
}

std::vector<SamplePtr> take(CQueue* queue, size_t count, int timeoutMs)
{
    return takeUntil(queue, [count](const std::vector<SamplePtr>& taken) { return taken.size() >= count; },
                     timeoutMs);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool waitForCount(CQueue* queue, int32_t count, int timeoutMs)
{
    return waitFor([&] { return queue->Count() == count; }, timeoutMs);
}

ChildProcess::ChildProcess(const QString& testCase, const QString& role, const QStringList& arguments,
                           const QProcessEnvironment& environment)
{
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("OV_CHILD_ROLE"), role);
    env.insert(QStringLiteral("OV_CHILD_ARGS"), arguments.join(QLatin1Char('|')));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testCase});
    m_started = m_process.waitForStarted(20000) && readLine() == QStringLiteral("ready");
}

ChildProcess::~ChildProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(20000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ChildProcess::readLine(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (m_process.canReadLine()) {
            // The test framework's own report lines are passed over.
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(kAnswerMark))
                return line.mid(kAnswerMark.size());
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(100);
    }
    return {};
}

QString ChildProcess::ask(const QString& line, int timeoutMs)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(timeoutMs);
    return readLine(timeoutMs);
}

QString childRole()
{
    return qEnvironmentVariable("OV_CHILD_ROLE");
}

QStringList childArguments()
{
    return qEnvironmentVariable("OV_CHILD_ARGS").split(QLatin1Char('|'));
}

void childAnswer(const QString& line)
{
    std::printf("%s%s\n", kAnswerMark.toUtf8().constData(), line.toUtf8().constData());
    std::fflush(stdout);
}

std::string childCommand()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return line;
}

} // namespace PictureTest
