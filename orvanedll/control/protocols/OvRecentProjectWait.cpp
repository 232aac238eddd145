#include "control/protocols/OvRecentProjectWait.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "project/OvProjectManager.h"

#include <QTimer>

OvRecentProjectWait::OvRecentProjectWait(Answer answer, QObject *parent)
    : QObject(parent), m_answer(std::move(answer)), m_settled(OvProjectManager::instance()->isProjectOpen())
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {Opening, Refused, Opened, Closing})
        bus->subscribe(this, id);
}

OvRecentProjectWait::~OvRecentProjectWait()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
}

void OvRecentProjectWait::start(int index, int number, const QByteArray &replyTo, int timeoutMs)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] { finish(timer, false); });
    m_waiting.append({number, replyTo, timer});
    timer->start(timeoutMs);
    OvMsgEngine::instance()->sendMessage(OpenRecent, std::any(index), true);
}

void OvRecentProjectWait::customEvent(QEvent *event)
{
    event->accept();
    switch (int(event->type())) {
    case Opening:
        m_settled = true;
        break;
    case Refused:
        m_settled = true;
        finishAll(false);
        break;
    case Opened: {
        m_settled = true;
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        const bool *carried = message ? message->valueAs<bool>() : nullptr;
        finishAll(carried ? *carried : OvProjectManager::instance()->isProjectOpen());
        break;
    }
    case Closing:
        m_settled = false;
        break;
    default:
        QObject::customEvent(event);
    }
}

void OvRecentProjectWait::finishAll(bool opened)
{
    const QList<Waiting> ended = m_waiting;
    m_waiting.clear();
    for (const Waiting &waiting : ended) {
        waiting.timer->deleteLater();
        m_answer(waiting.number, waiting.replyTo, opened);
    }
}

void OvRecentProjectWait::finish(QTimer *timer, bool opened)
{
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting[i].timer != timer)
            continue;
        const Waiting ended = m_waiting.takeAt(i);
        ended.timer->deleteLater();
        m_answer(ended.number, ended.replyTo, opened);
        return;
    }
}
