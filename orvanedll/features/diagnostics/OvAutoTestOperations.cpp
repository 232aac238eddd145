// The frame every random test operation shares, the routines they draw and
// list with, and the table of operations in registration order.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestClock.h"
#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestRandom.h"
#include "features/diagnostics/OvAutoTestTarget.h"

#include <QDateTime>
#include <QDir>

using Ops = OvAutoTestOperations;

const std::vector<Ops::Entry> &OvAutoTestOperations::registrationOrder()
{
    static const std::vector<Entry> table = {
        {"checkBoxFolderAdd", &Ops::folderAdd},
        {"checkBoxFolderDelete", &Ops::folderDelete},
        {"checkBoxFolderImport", &Ops::folderImport},
        {"checkBoxFolderRename", &Ops::folderRename},
        {"checkBoxMediaReplace", &Ops::mediaReplace},
        {"checkBoxMediaHttpAdd", &Ops::httpAdd},
        {"checkBoxMediaHttpDelete", &Ops::httpDelete},
        {"checkBoxMediaMove", &Ops::mediaMove},
        {"checkBoxMediaPlaylistAdd", &Ops::playlistAdd},
        {"checkBoxMediaPlaylistDelete", &Ops::playlistDelete},
        {"checkBoxMediaRename", &Ops::mediaRename},
        {"checkBoxMediaExeclReload", &Ops::officeReload},
        {"checkBoxMediasAdd", &Ops::mediasAdd},
        {"checkBoxMediasDelete", &Ops::mediasDelete},
        {"checkBoxReplace", &Ops::programFileReplace},
        {"checkBoxDelAdd", &Ops::programFileAddDelete},
        {"checkBoxSavePreplan", &Ops::savePreplan},
        {"checkBoxPrePlan", &Ops::switchPreplan},
        {"checkBoxSeek", &Ops::programFileSeek},
        {"checkBoxEff", &Ops::programFileEffects},
        {"checkBoxWokMode", &Ops::workMode},
        {"checkBoxPushOut", &Ops::pushOut},
        {"checkBoxBlack", &Ops::blackOut},
        {"checkBoxPPTStartPage", &Ops::officeStartPage},
        {"checkBoxFileEndMode", &Ops::programFileEndMode},
        {"checkBoxFilePlayMode", &Ops::programFilePlayMode},
        {"checkBoxTimeCut", &Ops::programFileTimeCut},
        {"checkBoxRenderRect", &Ops::renderRect},
        {"checkBoxFileOpacity", &Ops::programFileOpacity},
        {"checkBoxVolumeAdjust", &Ops::programFileVolume},
        {"checkBoxFileClip", &Ops::programFileClip},
        {"checkBoxUpdate", &Ops::syncUpdate},
        {"checkBoxMediaPreplansAdd", &Ops::preplansFromMedia},
        {"checkBoxDeltePreplans", &Ops::deletePreplans},
        {"checkBoxPreplanUpdate", &Ops::preplanUpdate},
        {"checkBoxPreplanSort", &Ops::preplanSort},
        {"checkBoxPreplanGroupSort", &Ops::preplanGroupSort},
        {"checkBoxPreplanEndmode", &Ops::preplanEndMode},
        {"checkBoxPreplanGroupAdd", &Ops::preplanGroupAdd},
        {"checkBoxPreplanGroupDel", &Ops::preplanGroupDel},
        {"checkBoxDelMonitor", &Ops::delMonitor},
        {"checkBoxAddMonitor", &Ops::addMonitor},
        {"checkBoxDelScreen", &Ops::delScreen},
        {"checkBoxAddScreen", &Ops::addScreen},
        {"checkBoxUpdateScreenLayout", &Ops::updateScreenLayout},
        {"checkBoxMonitorModify", &Ops::monitorModify},
        {"checkBoxSaveProject", &Ops::saveProject},
        {"checkBoxCloseProject", &Ops::closeProject},
        {"checkBoxCreateProject", &Ops::createProject},
        {"checkBoxOpenProject", &Ops::openProject},
        {"checkBoxDelProject", &Ops::deleteProject},
    };
    return table;
}

OvAutoTestOperations::OvAutoTestOperations(OvAutoTestHost &host) : host(host) {}

OvAutoTestTarget &OvAutoTestOperations::target() const
{
    return host.target();
}

void OvAutoTestOperations::log(const QString &text) const
{
    host.appendLog(text);
}

void OvAutoTestOperations::log(const QString &head, const QString &tail) const
{
    host.appendLog(head, tail);
}

int OvAutoTestOperations::draw(int n)
{
    return OvAutoTestRandom::randomIndex(n);
}

bool OvAutoTestOperations::commonChecks() const
{
    if (!target().isProjectOpen()) {
        log(QStringLiteral("工程未运行..."));
        return false;
    }
    if (target().blackOutput()) {
        log(QStringLiteral("先取消黑屏 ..."));
        target().setBlackOutput(false);
    }
    return true;
}

int OvAutoTestOperations::clockNumber() const
{
    const quint32 interval = quint32(qMax(1, host.interval()));
    return draw(int((OvAutoTestClock::tickCount() / interval) % 100u));
}

int OvAutoTestOperations::outputNameNumber() const
{
    const quint32 interval = quint32(qMax(1, host.interval()));
    return draw(int(qMin<quint32>(OvAutoTestClock::tickCount() / interval / 10u, quint32(INT_MAX))));
}

int OvAutoTestOperations::thousandNumber()
{
    return draw(1000);
}

QString OvAutoTestOperations::mediaGroup() const
{
    return target().groupOfType(1);
}

QFileInfoList OvAutoTestOperations::listMediaFiles(const QString &folder, bool wantFolders,
                                                   const QStringList &nameFilters)
{
    QFileInfoList found;
    const QDir dir(folder, QString(), QDir::Name | QDir::DirsFirst);
    const QFileInfoList subFolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                       QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &sub : subFolders) {
        if (wantFolders)
            found << sub;
        found << listMediaFiles(sub.absoluteFilePath(), wantFolders, nameFilters);
    }
    if (!wantFolders)
        found << dir.entryInfoList(nameFilters, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::DirsFirst);
    return found;
}

QString OvAutoTestOperations::newProjectPath(const QString &folder)
{
    QString base = folder;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The project goes into the folder: the window keeps the projects'
    // folder, like the desktop's path, without a trailing separator, and
    // the name joined to it would put the project beside the folder, named
    // after it.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The local date and time are made once a second: each conversion to
    // local time has the C library read the zone file again.
    static qint64 madeForSecond = -1;
    static QString secondText;
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != madeForSecond) {
        madeForSecond = second;
        secondText = QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    }
    return base + QStringLiteral("自动化工程-") + secondText;
}
