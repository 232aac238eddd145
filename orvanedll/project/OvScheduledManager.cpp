#include "project/OvScheduledManager.h"

#include "shell/OvFileIniManager.h"
#include "project/OvProjectParts.h"

#include "media/OvMediaItemBase.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QTimerEvent>


namespace {

const QString autoStartKey = QStringLiteral("autoStart");
constexpr int projectClosing = 1159;
constexpr int mediaItemRenamed = 1605;
constexpr int preplanType = 0x20000;
constexpr int masterRole = 2;

} // namespace

OvScheduledManager::OvScheduledManager(QObject *parent) : QObject(parent)
{
    m_enabled = OvFileIniManager::value(autoStartKey, 0).toBool();
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->subscribe(this, projectClosing);
        bus->subscribe(this, mediaItemRenamed);
    }
}

OvScheduledManager::~OvScheduledManager()
{
    if (m_partInstalled)
        OvProjectParts::shared().install(QStringLiteral("ScheduledTasks"), OvProjectParts::Part());
    stopChecking();
    m_tasks.clear();
}

OvScheduledManager *OvScheduledManager::instance()
{
    return Instance<OvScheduledManager>::instance();
}

void OvScheduledManager::installProjectPart()
{
    OvProjectParts::Part part;
    // A station that did not take the project's tasks saves them as loaded.
    part.pack = [this] { return m_holdsProject ? toPack() : OvDataPack::nullHandle(); };
    part.load = [this](const OvDataPack &child, bool) { fromPack(child); };
    OvProjectParts::shared().install(QStringLiteral("ScheduledTasks"), part);
    m_partInstalled = true;
}

void OvScheduledManager::tasks(std::vector<st_ScheduledTaskStru> &out) const
{
    out = m_tasks;
}

void OvScheduledManager::addTask(const st_ScheduledTaskStru &task)
{
    m_tasks.push_back(task);
    m_holdsProject = true;
    startChecking();
}

void OvScheduledManager::replaceTask(const st_ScheduledTaskStru &task, int index)
{
    if (index < 0 || index >= int(m_tasks.size()))
        return;
    m_tasks[index] = task;
    m_holdsProject = true;
}

void OvScheduledManager::removeTask(int index)
{
    if (index < 0 || index >= int(m_tasks.size()))
        return;
    m_tasks.erase(m_tasks.begin() + index);
    m_holdsProject = true;
}

void OvScheduledManager::clearTasks()
{
    m_tasks.clear();
    m_holdsProject = true;
}

OvDataPack OvScheduledManager::toPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("ScheduledTasks"));
    pack.setValue(QStringLiteral("bEnable"), m_enabled);
    for (const st_ScheduledTaskStru &task : m_tasks)
        pack.appendChild(task.toPack());
    return pack;
}

void OvScheduledManager::fromPack(const OvDataPack &pack)
{
    m_tasks.clear();
    m_enabled = pack.value(QStringLiteral("bEnable")).toBool();
    // The per-user switch follows the project.
    onStart(m_enabled ? Qt::Checked : Qt::Unchecked);
    for (const OvDataPack &child : pack.children())
        m_tasks.push_back(st_ScheduledTaskStru::fromPack(child));
    m_holdsProject = true;
    startChecking();
}

void OvScheduledManager::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime OvScheduledManager::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void OvScheduledManager::onStart(int state)
{
    if (state == Qt::Checked) {
        OvFileIniManager::setValue(autoStartKey, 1);
        m_enabled = true;
        startChecking();
    } else if (state == Qt::Unchecked) {
        OvFileIniManager::setValue(autoStartKey, 0);
        m_enabled = false;
        stopChecking();
    }
}

void OvScheduledManager::checkProjects()
{
    if (m_tasks.empty())
        return;
    bool found = false;
    QDate firedOn;
    for (const st_ScheduledTaskStru &task : m_tasks) {
        const QDateTime current = now();
        if (isDue(task.schedule, current)) {
            m_candidate = task;
            firedOn = current.date();
            found = true;
        }
    }
    if (!found)
        return;
    const QString key = firedKey(m_candidate, firedOn);
    if (m_fired.contains(key))
        return;
    forgetFiredBefore(firedOn);
    m_fired.insert(key);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendText(firedMessage, static_cast<void *>(nullptr), m_candidate.resourceIdText.toLocal8Bit(), true);
}

bool OvScheduledManager::checksOnThisStation()
{
    return OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) == masterRole;
}

void OvScheduledManager::startChecking()
{
    if (m_timerId != 0 || !m_enabled || m_tasks.empty())
        return;
    if (!checksOnThisStation())
        return;
    m_timerId = startTimer(checkIntervalMs, Qt::CoarseTimer);
}

void OvScheduledManager::stopChecking()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void OvScheduledManager::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        checkProjects();
    else
        QObject::timerEvent(event);
}

void OvScheduledManager::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == projectClosing) {
        stopChecking();
        m_tasks.clear();
        m_holdsProject = false;
    } else if (id == mediaItemRenamed) {
        renameTasksOf(static_cast<OvDataEvent *>(event)->data());
    }
    event->accept();
}

void OvScheduledManager::renameTasksOf(void *data)
{
    auto *item = static_cast<OvMediaItemBase *>(data);
    OvSafeObjectRegistry *registry = OvSafeObjectRegistry::instance();
    if (!item || !registry || !registry->isAlive(item) || item->mediaType() != preplanType || !item->record())
        return;
    const QString guid = item->record()->resourceid;
    const QString name = item->record()->name;
    for (st_ScheduledTaskStru &task : m_tasks) {
        if (task.resourceIdText == guid) {
            task.nameText = name;
            task.schedule.name = name;
        }
    }
}

QString OvScheduledManager::firedKey(const st_ScheduledTaskStru &task, const QDate &date)
{
    return QStringList{date.toString(Qt::ISODate), task.timeText, task.nameText, task.startText, task.endText}.join(
        QChar(0x1f));
}

void OvScheduledManager::forgetFiredBefore(const QDate &date)
{
    // Only today's pairs can still stop a firing; older ones would pile up.
    const QString today = date.toString(Qt::ISODate);
    for (auto it = m_fired.begin(); it != m_fired.end();) {
        if (!it->startsWith(today))
            it = m_fired.erase(it);
        else
            ++it;
    }
}
