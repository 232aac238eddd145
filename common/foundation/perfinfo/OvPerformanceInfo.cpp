#include "perfinfo/OvPerformanceInfo.h"

#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "comlite/OvComPtr.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/Instance.h"

#include <QDateTime>

namespace {

const QString perfSeparator = QStringLiteral("***");

QMutex &perfSourcesMutex()
{
    static QMutex mutex;
    return mutex;
}

OvPerformanceSources &perfInstalledSources()
{
    static OvPerformanceSources sources;
    return sources;
}

// Takes over a string handed out by the player core: converts and frees it.
QString perfTakeBstr(BSTR text)
{
    if (!text)
        return QString();
    const QString converted = QString::fromWCharArray(text, int(SysStringLen(text)));
    SysFreeString(text);
    return converted;
}

} // namespace

OvPerformanceInfo::OvPerformanceInfo(QObject *parent)
    : QObject(parent)
{
    subscribeToClockReports();
}

OvPerformanceInfo::OvPerformanceInfo(const OvPerformanceSources &sources, QObject *parent)
    : QObject(parent), m_ownSources(true), m_sources(sources)
{
    subscribeToClockReports();
}

void OvPerformanceInfo::subscribeToClockReports()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, clockReportMessage);
}

void OvPerformanceInfo::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(clockReportMessage)) {
        QObject::customEvent(event);
        return;
    }
    if (auto *report = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (const QString *text = report->valueAs<QString>())
            handleClockReport(*text);
        else if (const QByteArray *bytes = report->valueAs<QByteArray>())
            handleClockReport(QString::fromUtf8(*bytes));
    }
    event->accept();
}

OvPerformanceInfo *OvPerformanceInfo::instance()
{
    return Instance<OvPerformanceInfo>::instance();
}

void OvPerformanceInfo::setSources(const OvPerformanceSources &sources)
{
    QMutexLocker lock(&perfSourcesMutex());
    perfInstalledSources() = sources;
}

OvPerformanceSources OvPerformanceInfo::sources() const
{
    if (m_ownSources)
        return m_sources;
    QMutexLocker lock(&perfSourcesMutex());
    return perfInstalledSources();
}

QString OvPerformanceInfo::clockTextOf(qint64 msecsSinceEpoch)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime);
    const QTime time = local.time();
    return QStringLiteral("%1:%2:%3:%4")
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second())
        .arg(time.msec());
}

void OvPerformanceInfo::handleClockReport(const QString &text)
{
    if (text.contains(QLatin1String("error")))
        return;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return;
    // A part that is not a number reads as 0, as the player binding never
    // sends one.
    const qint64 corrected = parts.at(0).toLongLong();
    const qint64 uncorrected = parts.at(1).toLongLong();
    QMutexLocker lock(&m_clockMutex);
    m_correctedClockText = clockTextOf(corrected);
    m_clockText = clockTextOf(uncorrected);
}

QString OvPerformanceInfo::clockText() const
{
    QMutexLocker lock(&m_clockMutex);
    return m_clockText;
}

QString OvPerformanceInfo::correctedClockText() const
{
    QMutexLocker lock(&m_clockMutex);
    return m_correctedClockText;
}

QString OvPerformanceInfo::reportText() const
{
    const OvPerformanceSources src = sources();
    OvConfiger *config = src.configer ? src.configer : OvConfiger::instance();
    auto count = [](const std::function<int()> &f) { return f ? f() : 0; };
    auto flag = [config](const char *key) {
        return QString::number(config->getConfigBool(QLatin1String(key)) ? 1 : 0);
    };
    const int coreObjects = src.mediaObjects ? src.mediaObjects().size() : 0;

    const QStringList fields = {
        QString::number(coreObjects),
        QString::number(count(src.totalProgramFileCount)),
        QString::number(count(src.cpuUsage)),
        QString::number(count(src.gpuUsage)),
        clockText(),
        correctedClockText(),
        QString::number(config->getConfigInt(QStringLiteral("RT_DrawLine"))),
        flag("RT_CoreWriteLog"),
        flag("RT_EnDecode"),
        flag("RT_EnRender"),
        flag("RT_CorrectClock"),
        flag("RT_ClockSys"),
        QString::number(config->getConfigInt(QStringLiteral("RT_ClockSysManual"))),
        flag("RT_SysMonitor"),
    };
    return fields.join(perfSeparator);
}

QString OvPerformanceInfo::globalInfo() const
{
    QString text = QStringLiteral("Default-GlobalInfo") + perfSeparator;
    const OvPerformanceSources src = sources();
    IVideoPlayerCOM *player = src.player ? src.player() : nullptr;
    if (!player)
        return text;
    BSTR engineText = nullptr;
    const HRESULT hr = player->GetEngineText(&engineText);
    if (SUCCEEDED(hr))
        text += perfTakeBstr(engineText);
    else if (engineText)
        SysFreeString(engineText);
    return text;
}

QString OvPerformanceInfo::ownerGuid(const OvPerformanceMediaObject &object)
{
    const QList<OvPerformanceMediaUser> &users = object.users;
    if (!users.isEmpty() && users.first().isProgramFile)
        return users.first().guid;
    const bool sharedAlwaysOpen = object.singleCore && object.alwaysOpen
        && (object.mediaType & alwaysOpenMediaTypeBits) != 0;
    if (sharedAlwaysOpen && users.size() >= 2 && users.at(1).isProgramFile)
        return users.at(1).guid;
    return object.itemGuid;
}

QStringList OvPerformanceInfo::mediaInfo() const
{
    QStringList lines;
    const OvPerformanceSources src = sources();
    if (!src.mediaObjects)
        return lines;
    const QList<OvPerformanceMediaObject> held = src.mediaObjects();
    for (const OvPerformanceMediaObject &object : held) {
        if (!object.hasItem || (object.mediaType & debugMediaTypeBit) || object.users.isEmpty())
            continue;
        lines << ownerGuid(object) + perfSeparator + object.itemName + perfSeparator
                + object.itemPath + perfSeparator + coreStatisticsOf(object.media, held);
    }
    return lines;
}

QString OvPerformanceInfo::coreStatistics(IOrvaneMedia *object) const
{
    if (!object)
        return QStringLiteral("null");
    const OvPerformanceSources src = sources();
    const QList<OvPerformanceMediaObject> held =
        src.mediaObjects ? src.mediaObjects() : QList<OvPerformanceMediaObject>();
    return coreStatisticsOf(object, held);
}

QString OvPerformanceInfo::coreStatisticsOf(IOrvaneMedia *object,
                                            const QList<OvPerformanceMediaObject> &held) const
{
    const QString none = QStringLiteral("null");
    if (!object)
        return none;
    const OvPerformanceMediaObject *record = nullptr;
    for (const OvPerformanceMediaObject &candidate : held) {
        if (candidate.media == object) {
            record = &candidate;
            break;
        }
    }
    if (!record)
        return QString();

    IOrvaneMedia *media = object;
    OvComPtr<IOrvaneFile> current; // keeps the play list's file while it is asked
    if (record->playlist) {
        int32_t index = -1;
        if (FAILED(record->playlist->GetCurrentIndex(&index)) || index < 0)
            return none;
        if (FAILED(record->playlist->GetFile(index, current.put())) || !current)
            return none;
        media = current.get();
    }

    BSTR statistics = nullptr;
    const HRESULT hr = media->GetStatistics(&statistics);
    if (FAILED(hr)) {
        if (statistics)
            SysFreeString(statistics);
        return none;
    }
    return statistics ? perfTakeBstr(statistics) : none;
}
