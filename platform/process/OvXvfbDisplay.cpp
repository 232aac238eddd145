#include "process/OvXvfbDisplay.h"

#include "process/OvProcessLauncher.h"
#include "process/OvProcessLogging.h"
#include "process/OvRuntimeFolder.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

const char kCookieName[] = "MIT-MAGIC-COOKIE-1";
constexpr quint16 kFamilyWild = 0xFFFF;

QString runtimeRoot()
{
    const QString runtime = OvRuntimeFolder::path();
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

void writeCounted(QDataStream& out, const QByteArray& bytes)
{
    out << quint16(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

OvXvfbDisplay::OvXvfbDisplay() = default;

OvXvfbDisplay::~OvXvfbDisplay()
{
    stop();
}

bool OvXvfbDisplay::isAvailable()
{
    return !OvProcessLauncher::resolveProgram(QStringLiteral("Xvfb")).isEmpty();
}

bool OvXvfbDisplay::writeAuthority()
{
    m_dir = std::make_unique<QTemporaryDir>(runtimeRoot() + QStringLiteral("/ov-xvfb-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot create a folder for the display's authority file");
        return false;
    }
    QByteArray cookie(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie.data()), 4);

    QFile file(authorityFile());
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One wildcard entry: any address, any display number, this cookie.
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out << kFamilyWild;
    writeCounted(out, QByteArray());
    writeCounted(out, QByteArray());
    writeCounted(out, QByteArray(kCookieName));
    writeCounted(out, cookie);
    return out.status() == QDataStream::Ok && file.flush();
}

bool OvXvfbDisplay::readDisplayNumber(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    while (!line.contains('\n')) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        if (m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            line += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int number = line.left(line.indexOf('\n')).trimmed().toInt(&ok);
    if (!ok || number < 0)
        return false;
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

bool OvXvfbDisplay::start(int width, int height, int depth, int timeoutMs)
{
    return start(QList<QSize>{QSize(width, height)}, depth, timeoutMs);
}

bool OvXvfbDisplay::start(const QList<QSize> &screens, int depth, int timeoutMs)
{
    if (isRunning())
        return true;
    m_error.clear();
    const QString program = OvProcessLauncher::resolveProgram(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed");
        return false;
    }
    if (!writeAuthority())
        return false;
    m_server.setProgram(program);
    // -displayfd 1: Xvfb chooses a free display and prints its number on stdout.
    // -noreset: a server that resets once its last client leaves refuses the
    // clients that connect meanwhile (a program that probes the display and
    // closes it, then opens it for good, fails now and then).
    QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"), authorityFile(),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")};
    for (int i = 0; i < screens.size(); ++i)
        arguments << QStringLiteral("-screen") << QString::number(i)
                  << QStringLiteral("%1x%2x%3").arg(screens.at(i).width()).arg(screens.at(i).height()).arg(depth);
    m_server.setArguments(arguments);
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardInputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    if (!m_server.waitForStarted(timeoutMs) || !readDisplayNumber(timeoutMs)) {
        m_error = QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString());
        qCWarning(lcOvProcess).noquote() << m_error;
        stop();
        return false;
    }
    qCDebug(lcOvProcess) << "private display" << m_display << "started";
    return true;
}

void OvXvfbDisplay::stop()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }
    m_display.clear();
    m_dir.reset();
}

bool OvXvfbDisplay::isRunning() const
{
    return m_server.state() == QProcess::Running && !m_display.isEmpty();
}

QString OvXvfbDisplay::displayName() const
{
    return isRunning() ? m_display : QString();
}

QString OvXvfbDisplay::authorityFile() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("Xauthority")) : QString();
}

QString OvXvfbDisplay::lastError() const
{
    return m_error;
}

QProcessEnvironment OvXvfbDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName());
    env.insert(QStringLiteral("XAUTHORITY"), authorityFile());
    // Keep Wayland-aware toolkits on the private X display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}
