#include "officeauto/OvPrivateOffice.h"

#include "process/OvChildReaper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

std::atomic<qint64> OvPrivateOffice::runningPid{0};
std::atomic<qint64> OvPrivateOffice::displayPid{0};

namespace {

// soffice in a process group of its own, killed with the runner if the
// runner dies first.
class OfficeProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    }
};

const char *settingsHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"MacroSecurityLevel\" "
    "oor:op=\"fuse\"><value>3</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"DisableMacrosExecution\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n";
// The first-run set-up and its tip of the day are skipped: a dialog of the
// office's own may cover the show's window or take its input.
const char *firstRunDone =
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"ShowTipOfTheDay\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n";
// A fresh profile opens a presentation's editing window maximised, as large
// as the show's display; a full-screen show over an editing window that
// large draws its first picture only. The show's office opens it small.
const char *smallEditingWindow =
    "<item oor:path=\"/org.openoffice.Setup/Office/Factories/"
    "org.openoffice.Setup:Factory['com.sun.star.presentation.PresentationDocument']\">"
    "<prop oor:name=\"ooSetupFactoryWindowAttributes\" oor:op=\"fuse\"><value>0,0,800,600;1;0,0,800,600;</value>"
    "</prop></item>\n";
const char *settingsTail = "</oor:items>\n";

std::unique_ptr<OfficeProcess> &listening()
{
    static std::unique_ptr<OfficeProcess> office;
    return office;
}

void recordPid(qint64 pid)
{
    QFile file(OvPrivateOffice::pidFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(pid));
}

} // namespace

void OvPrivateOffice::recordStarted(qint64 pid)
{
    runningPid.store(pid);
    // Its whole process group ends with the runner, however the runner ends.
    OvChildReaper::watch(officeReaperPlace, -pid);
    if (pid > 0)
        recordPid(pid);
    else
        QFile::remove(pidFile());
}

void OvPrivateOffice::recordDisplayServer(qint64 pid)
{
    displayPid.store(pid);
    OvChildReaper::watch(displayReaperPlace, pid);
}

QString OvPrivateOffice::slotFolder()
{
    QString slot = qEnvironmentVariable("OV_RUNNER_SLOT");
    slot.remove(QLatin1Char('/'));
    if (slot.isEmpty() || slot.startsWith(QLatin1Char('.')))
        slot = QStringLiteral("standalone");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + QStringLiteral("/Orvane Y4/OfficeSlots/") + slot;
}

QString OvPrivateOffice::profileFolder() { return slotFolder() + QStringLiteral("/profile"); }

QString OvPrivateOffice::showProfileFolder() { return slotFolder() + QStringLiteral("/showprofile"); }

QString OvPrivateOffice::pidFile() { return slotFolder() + QStringLiteral("/soffice.pid"); }

bool OvPrivateOffice::prepareProfile(QString *reason, bool forShow)
{
    const QString user = (forShow ? showProfileFolder() : profileFolder()) + QStringLiteral("/user");
    if (!QDir().mkpath(user)) {
        if (reason)
            *reason = QStringLiteral("cannot make the office profile ") + user;
        return false;
    }
    QFile::setPermissions(slotFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString settings = user + QStringLiteral("/registrymodifications.xcu");
    if (QFileInfo::exists(settings))
        return true;
    QFile file(settings);
    const QByteArray text = QByteArray(settingsHead) + firstRunDone + (forShow ? smallEditingWindow : "") + settingsTail;
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0) {
        if (reason)
            *reason = QStringLiteral("cannot write the office profile ") + settings;
        return false;
    }
    return true;
}

QString OvPrivateOffice::convert(const QString &document, const QString &format, const QString &outFolder,
                                 QString *reason, int timeoutMs)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };
    const QFileInfo source(document);
    if (!source.isFile())
        return fail(QStringLiteral("no such document ") + document);
    if (!prepareProfile(reason) || !QDir().mkpath(outFolder))
        return fail(reason && !reason->isEmpty() ? *reason : QStringLiteral("cannot make ") + outFolder);

    const QString profileUrl = QUrl::fromLocalFile(profileFolder()).toString(QUrl::FullyEncoded);
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + profileUrl,
                                QStringLiteral("--headless"), QStringLiteral("--invisible"),
                                QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                                QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
                                QStringLiteral("--convert-to"), format,
                                QStringLiteral("--outdir"), QDir(outFolder).absolutePath(),
                                source.absoluteFilePath()};
    OfficeProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(program(), arguments);
    if (!office.waitForStarted(10000))
        return fail(QStringLiteral("soffice did not start: ") + office.errorString());
    recordStarted(office.processId());
    const bool finished = office.waitForFinished(timeoutMs);
    if (!finished)
        endStarted();
    office.waitForFinished(2000);
    recordStarted(0);
    if (!finished)
        return fail(QStringLiteral("soffice did not finish in time"));

    const QString result = QDir(outFolder).absoluteFilePath(source.completeBaseName() + QLatin1Char('.') + format);
    if (office.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(result))
        return fail(QStringLiteral("soffice made no %1: ").arg(format) +
                    QString::fromLocal8Bit(office.readAll()).trimmed());
    return result;
}

QString OvPrivateOffice::program()
{
    const QString named = qEnvironmentVariable("OV_OFFICE_PROGRAM");
    return named.isEmpty() ? QStringLiteral("soffice") : named;
}

bool OvPrivateOffice::startListening(const QString &pipeName, const QProcessEnvironment &environment,
                                     QString *reason, bool headless)
{
    // A window system's office keeps a profile of its own.
    if (!prepareProfile(reason, !headless))
        return false;
    const QString profileUrl =
        QUrl::fromLocalFile(headless ? profileFolder() : showProfileFolder()).toString(QUrl::FullyEncoded);
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + profileUrl,
                          QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipeName),
                          QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")};
    if (headless)
        arguments << QStringLiteral("--headless");
    auto office = std::make_unique<OfficeProcess>();
    office->setProcessEnvironment(environment);
    office->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    office->setStandardOutputFile(QProcess::nullDevice());
    office->start(program(), arguments);
    if (!office->waitForStarted(10000)) {
        if (reason)
            *reason = QStringLiteral("soffice did not start: ") + office->errorString();
        return false;
    }
    recordStarted(office->processId());
    listening() = std::move(office);
    return true;
}

void OvPrivateOffice::stopListening(int ms)
{
    std::unique_ptr<OfficeProcess> &office = listening();
    if (!office)
        return;
    if (!office->waitForFinished(ms))
        endStarted();
    office->waitForFinished(2000);
    recordStarted(0);
    office.reset();
}

bool OvPrivateOffice::isListening()
{
    const std::unique_ptr<OfficeProcess> &office = listening();
    // The zero wait takes in an end that happened meanwhile.
    return office && !office->waitForFinished(0) && office->state() == QProcess::Running;
}

void OvPrivateOffice::endStarted()
{
    const qint64 pid = runningPid.load();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    const qint64 server = displayPid.exchange(0);
    if (server > 0)
        ::kill(pid_t(server), SIGTERM);
}
