#include "control/external/OvAudioIn.h"

#include "control/external/OvAudioInWorker.h"
#include "control/external/OvAudioSampleSource.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QString said(const char *operation, const char *what)
{
    return QStringLiteral("OvAudioIn::%1: %2").arg(QLatin1String(operation), QLatin1String(what));
}

// Runs the worker's operation on its thread and waits for the answer.
bool onWorkerThread(OvAudioInWorker *worker, const char *method)
{
    bool done = false;
    QMetaObject::invokeMethod(worker, method, Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, done));
    return done;
}
} // namespace

OvAudioIn::OvAudioIn() : OvExternalControlDevice(ECD_LtcIn), m_format(ltcFormat())
{
    qRegisterMetaType<TCPacket>("TCPacket");
    m_thread.setObjectName(QStringLiteral("LTC input"));
    m_scanner.moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
    // While time code comes by LTC the chosen input opens from the start,
    // and a sound card plugged in or out shows in the list (the chosen one
    // opens again when it comes back). Otherwise the sound cards are left
    // alone until the settings page asks for the list.
    if (takesLtc())
        scanLater();
    startTimer(rescanMs);
}

bool OvAudioIn::takesLtc()
{
    return OvConfiger::instance()->value(QStringLiteral("TimeCodeMode")).toInt() == 1;
}

OvAudioIn::~OvAudioIn()
{
    releaseWorkers();
    m_thread.quit();
    m_thread.wait();
}

QAudioFormat OvAudioIn::ltcFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleSize(8);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::UnSignedInt);
    return format;
}

QMap<int, QString> OvAudioIn::deviceNames() const
{
    QMap<int, QString> names;
    for (int i = 0; i < m_known.size(); ++i)
        names.insert(i, m_known.at(i));
    return names;
}

bool OvAudioIn::checkId(const ECD_ID &id, const char *operation)
{
    if (id.isNull())
        return fail(said(operation, "ECD_ID is null!"));
    bool isInt = false;
    id.toInt(&isInt);
    if (!isInt)
        return fail(said(operation, "ECD_ID is not int type!"));
    return true;
}

OvAudioInWorker *OvAudioIn::workerFor(const ECD_ID &id, const char *, bool *known)
{
    const auto found = m_workers.constFind(id.toInt());
    *known = found != m_workers.constEnd();
    return *known ? found.value() : nullptr;
}

bool OvAudioIn::open(const ECD_ID &id)
{
    if (!checkId(id, "open"))
        return false;
    bool known = false;
    OvAudioInWorker *worker = workerFor(id, "open", &known);
    if (!known)
        return fail(said("open", "audioIn is not exist!"));
    if (!worker)
        return fail(said("open", "audioIn is null!"));
    if (worker->isOpened()) {
        qCDebug(lcOrvane) << "OvAudioIn::open: device is opened!";
        return true;
    }
    if (!onWorkerThread(worker, "open"))
        return fail(said("open", "audioIn start failed!"));
    connect(worker, &OvAudioInWorker::timeCodeReady, this, &OvAudioIn::onTimeCodeReady, Qt::UniqueConnection);
    emit deviceOpended(ECD_LtcIn, id.toInt());
    return true;
}

bool OvAudioIn::close(const ECD_ID &id)
{
    if (!checkId(id, "close"))
        return false;
    bool known = false;
    OvAudioInWorker *worker = workerFor(id, "close", &known);
    if (known && !worker)
        return fail(said("close", "audioIn is null!"));
    if (!worker || !worker->isOpened()) {
        qCDebug(lcOrvane) << "OvAudioIn::close: device not open!";
        return true;
    }
    if (!onWorkerThread(worker, "close"))
        return fail(said("close", "audioIn stop failed!"));
    disconnect(worker, &OvAudioInWorker::timeCodeReady, this, &OvAudioIn::onTimeCodeReady);
    emit deviceClosed(ECD_LtcIn, id.toInt());
    return true;
}

bool OvAudioIn::isOpened(const ECD_ID &id) const
{
    auto *self = const_cast<OvAudioIn *>(this);
    if (!self->checkId(id, "isOpened"))
        return false;
    OvAudioInWorker *worker = m_workers.value(id.toInt());
    if (!worker)
        return self->fail(said("isOpened", "audioIn is null!"));
    return worker->isOpened();
}

void OvAudioIn::releaseWorkers()
{
    for (OvAudioInWorker *worker : qAsConst(m_workers)) {
        if (worker->isOpened())
            onWorkerThread(worker, "close");
        if (m_thread.isRunning())
            worker->deleteLater();
        else
            delete worker;
    }
    m_workers.clear();
    m_devices.clear();
}

void OvAudioIn::timerEvent(QTimerEvent *)
{
    if (takesLtc())
        scanLater();
}

void OvAudioIn::scanLater()
{
    const QPointer<OvAudioIn> self(this);
    const QAudioFormat format = m_format;
    const quint64 scan = ++m_scans;
    QMetaObject::invokeMethod(&m_scanner, [self, format, scan] {
        const QStringList found = OvAudioSampleSources::shared()->inputNames(format);
        QMetaObject::invokeMethod(qApp, [self, found, scan] {
            // A scan asked for later (or made at once) since knows better.
            if (self && scan == self->m_scans)
                self->takeList(found);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void OvAudioIn::enumerate()
{
    ++m_scans;
    takeList(OvAudioSampleSources::shared()->inputNames(m_format));
}

void OvAudioIn::takeList(const QStringList &found)
{
    if (found == m_known)
        return;
    qCInfo(lcOrvane) << "The sound-card inputs are now" << found;
    releaseWorkers();
    m_known = found;
    for (int i = 0; i < found.size(); ++i) {
        auto *worker = new OvAudioInWorker(i, m_format, i);
        worker->moveToThread(&m_thread);
        m_workers.insert(i, worker);
        m_devices.insert(i, found.at(i));
    }
    openChosenInput();
    emit deviceChanged(ECD_LtcIn);
}

void OvAudioIn::openChosenInput()
{
    if (!takesLtc())
        return;
    const QString chosen = OvConfiger::instance()->stringValue(QStringLiteral("LTCDeviceName"));
    const int id = m_known.indexOf(chosen);
    open(id < 0 || chosen.isEmpty() ? ECD_ID() : ECD_ID(id));
}

void OvAudioIn::onTimeCodeReady(TCPacket packet, int kind, QVariant id)
{
    emit timecodeAction(ECD_LtcIn, id, kind, packet.rate, packet.hour, packet.minute, packet.second, packet.frame);
}
