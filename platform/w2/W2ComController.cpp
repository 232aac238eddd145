#include "w2/W2ComController.h"

#include "w2/W2Frame.h"
#include "w2/W2SerialLink.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcW2, "orvane.w2")

QString W2DevInfo::nameFor(int port, int width, int height)
{
    return port == 255 ? QStringLiteral("W2_%1*%2").arg(width).arg(height) : QStringLiteral("PSW2_%1").arg(port);
}

W2ComController *W2ComController::instance()
{
    static W2ComController controller;
    return &controller;
}

// The resolution command carries an index into this list.
W2ComController::W2ComController()
    : m_resolutionRatios{QStringLiteral("3840*2160"), QStringLiteral("3840*1080"), QStringLiteral("1920*1080"),
                         QStringLiteral("7680*1080")}
{
    if (QCoreApplication *app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

void W2ComController::addDev(int port, int width, int height, const QString &devId, bool isOn)
{
    auto record = std::make_shared<W2DevInfo>();
    W2SerialLink *link = m_links.value(devId);
    record->port = port;
    record->comName = link ? link->comName() : QString();
    record->isOn = isOn;
    record->width = width;
    record->height = height;
    record->devId = devId;
    record->devName = W2DevInfo::nameFor(port, width, height);
    if (link)
        link->setName(record->devName);
    m_devs.push_back(record);
    qCDebug(lcW2) << "W2DevAdd" << port;
    sortDevs();
    emit W2DevsChanged(port != 255);
}

// The record keeps the port of its first report; its name follows the
// reported one.
void W2ComController::updateDev(int port, int width, int height, const QString &devId, bool isOn)
{
    const W2DevInfoPtr record = dev(devId);
    if (!record) {
        addDev(port, width, height, devId, isOn);
        return;
    }
    if (record->width == width && record->height == height && record->isOn == isOn)
        return;
    record->width = width;
    record->height = height;
    record->isOn = isOn;
    const QString name = W2DevInfo::nameFor(port, width, height);
    if (name != record->devName) {
        record->devName = name;
        if (W2SerialLink *link = m_links.value(devId))
            link->setName(name);
    }
    if (port == record->port)
        emit W2DevResolutionRatioChanged(port != 255, devId);
}

void W2ComController::removeDev(const QString &devId)
{
    int port = -1;
    const auto found = std::find_if(m_devs.begin(), m_devs.end(),
                                    [&](const W2DevInfoPtr &record) { return record->devId == devId; });
    if (found != m_devs.end()) {
        port = (*found)->port;
        m_devs.erase(found);
    }
    sortDevs();
    emit W2DevsChanged(port != 255);
}

W2DevInfoPtr W2ComController::dev(const QString &devId) const
{
    for (const W2DevInfoPtr &record : m_devs)
        if (record->devId == devId)
            return record;
    return nullptr;
}

std::vector<W2DevInfoPtr> W2ComController::devsWhere(bool inside) const
{
    std::vector<W2DevInfoPtr> devs;
    std::copy_if(m_devs.begin(), m_devs.end(), std::back_inserter(devs),
                 [inside](const W2DevInfoPtr &record) { return record->isInside() == inside; });
    return devs;
}

std::vector<W2DevInfoPtr> W2ComController::insideDevs() const
{
    return devsWhere(true);
}

std::vector<W2DevInfoPtr> W2ComController::outsideDevs() const
{
    return devsWhere(false);
}

// The record changes only when the unit reports back.
void W2ComController::devOnOff(const QString &devId, bool isOn)
{
    if (W2SerialLink *link = m_links.value(devId))
        link->sendSwitch(isOn);
}

void W2ComController::devResolutionRatio(const QString &devId, int index)
{
    if (W2SerialLink *link = m_links.value(devId))
        link->sendResolution(index);
}

void W2ComController::sortDevs()
{
    std::stable_sort(m_devs.begin(), m_devs.end(),
                     [](const W2DevInfoPtr &a, const W2DevInfoPtr &b) { return a->port < b->port; });
}

void W2ComController::attachLink(W2SerialLink *link)
{
    if (link)
        m_links.insert(link->devId(), link);
}

void W2ComController::detachLink(const QString &devId)
{
    m_links.remove(devId);
    m_reported.remove(devId);
    removeDev(devId);
}

void W2ComController::received(const QString &devId, const QByteArray &frame)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, devId, frame] { apply(devId, frame); }, Qt::QueuedConnection);
        return;
    }
    apply(devId, frame);
}

// A link detached while its frame was on the way is not brought back.
void W2ComController::apply(const QString &devId, const QByteArray &frame)
{
    W2SerialLink *link = m_links.value(devId);
    if (!link)
        return;
    if (W2Frame::isIdentificationReply(frame)) {
        link->send(W2Frame::statusQuery());
        return;
    }
    const std::optional<W2StatusReport> report = W2Frame::statusReport(frame);
    if (!report)
        return;
    const bool first = !m_reported.contains(devId);
    m_reported.insert(devId);
    if (first)
        addDev(report->port, report->width, report->height, devId, report->isOn);
    else
        updateDev(report->port, report->width, report->height, devId, report->isOn);
}
