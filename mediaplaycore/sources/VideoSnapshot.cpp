#include "sources/VideoSnapshot.h"

#include "engine/PlayerCoreLog.h"

#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"

#include <QFileInfo>

#include <mutex>

const char* const kSnapshotTimeLimitKey = "SnapshotTimeLimit";

namespace {
std::mutex g_programLock;
QString g_program = QStringLiteral("/usr/bin/ffmpeg");

// Local paths become absolute, so no name can start like an option.
QString asArgument(const QString& path)
{
    if (path.contains(QStringLiteral("://")))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

bool isTrustedProgram(const QString& path)
{
    const QFileInfo program(path);
    return program.isAbsolute() && program.isFile() && program.isExecutable();
}
} // namespace

void setSnapshotProgram(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_programLock);
    g_program = path;
}

QString snapshotProgram()
{
    std::lock_guard<std::mutex> lock(g_programLock);
    return g_program;
}

int snapshotTimeLimitMs()
{
    const OvConfiger* settings = OvConfiger::instance();
    const QString key = QString::fromLatin1(kSnapshotTimeLimitKey);
    if (!settings || !settings->contains(key))
        return kDefaultSnapshotTimeLimitMs;
    bool ok = false;
    const int limit = settings->value(key).toInt(&ok);
    if (!ok || limit < kMinSnapshotTimeLimitMs || limit > kMaxSnapshotTimeLimitMs)
        return kDefaultSnapshotTimeLimitMs;
    return limit;
}

QStringList snapshotArguments(const QString& source, int64_t timeMs, int32_t width, int32_t height,
                              const QString& destination)
{
    // Seconds in double precision: a single-precision time drifts after four hours.
    const double seconds = static_cast<double>(timeMs) / 1000.0;
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-y"),       QStringLiteral("-ss"),       QString::asprintf("%f", seconds),
                          QStringLiteral("-i"),       asArgument(source),          QStringLiteral("-frames"),
                          QStringLiteral("1"),        QStringLiteral("-f"),        QStringLiteral("image2")};
    if (width >= 1 && height >= 1)
        arguments << QStringLiteral("-s") << QStringLiteral("%1x%2").arg(width).arg(height);
    arguments << asArgument(destination);
    return arguments;
}

bool saveVideoSnapshot(const wchar_t* source, int64_t timeMs, int32_t width, int32_t height,
                       const wchar_t* destination)
{
    if (!source || !destination)
        return false;
    const QString from = QString::fromWCharArray(source);
    const QString to = QString::fromWCharArray(destination);
    if (from.isEmpty() || to.isEmpty() || from.contains(QLatin1Char('"')) || to.contains(QLatin1Char('"')))
        return false;
    const QString program = snapshotProgram();
    if (!isTrustedProgram(program)) {
        PlayerCoreLog::errorLog("saveVideoSnapshot: %s is not an executable program", program.toUtf8().constData());
        return false;
    }
    OvLaunchOptions options;
    options.workingDirectory = QFileInfo(program).absolutePath();
    const OvProcessResult result = OvProcessLauncher::run(program, snapshotArguments(from, timeMs, width, height, to),
                                                          snapshotTimeLimitMs(), options);
    if (!result.finished || result.exitCode != 0) {
        PlayerCoreLog::errorLog("saveVideoSnapshot failed (%s): %s", result.error.toUtf8().constData(),
                                result.errors.left(512).constData());
        return false;
    }
    return true;
}
