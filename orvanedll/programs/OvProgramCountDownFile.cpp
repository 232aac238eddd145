#include "programs/OvProgramCountDownFile.h"
#include "programs/OvProgramFileSeed.h"

#include "programs/OvProgramItem.h"

#include "media/E_MediaType.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvMediaTypeRegistry.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QEvent>

namespace {

OvProgramCountDownFile::Clock &timerClock()
{
    static OvProgramCountDownFile::Clock now;
    return now;
}

QDateTime timerNow()
{
    return timerClock() ? timerClock()() : QDateTime::currentDateTime();
}

OvProgramFileItemBase *createTimerFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramCountDownFile::newRecord);
    return new OvProgramCountDownFile(seed.record, media, seed.sharedCore);
}

const OvMediaTypeRegistration countDownFileMaker(MT_CountDown, OvMediaTypeRegistry::ProgramFileMaker(createTimerFile));
const OvMediaTypeRegistration countUpFileMaker(MT_PositiveTime, OvMediaTypeRegistry::ProgramFileMaker(createTimerFile));

} // namespace

OvProgramCountDownFile::OvProgramCountDownFile(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                               IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
    m_state.seconds = 60;
    m_state.stopped = true;
    updateFromMedia();
    restartTimer(m_timer._timingLength);
    OvMsgEngine::instance()->subscribe(this, OvProgramItem::MsgPlayAction);
}

OvProgramCountDownFile::~OvProgramCountDownFile() = default;

st_ProgramFileInfoStru OvProgramCountDownFile::newRecord(const QString &guid, OvMediaItemBase *media)
{
    st_ProgramFileInfoStru file = OvProgramSingleFile::newRecord(guid, media);
    file.type = media && media->mediaType() == MT_CountDown ? MT_CountDown : MT_PositiveTime;
    file.playtime = kPlayTimeMs;
    return file;
}

QString OvProgramCountDownFile::defaultName(int mediaType)
{
    return OvCountDownMediaItem::defaultTimerName(mediaType == MT_CountDown ? MT_CountDown : MT_PositiveTime);
}

void OvProgramCountDownFile::setClock(Clock clock)
{
    timerClock() = std::move(clock);
}

void OvProgramCountDownFile::updateFromMedia()
{
    if (auto *timer = qobject_cast<OvCountDownMediaItem *>(media()))
        m_timer = timer->timerRecord();
}

void OvProgramCountDownFile::withTimerState(const std::function<void(OvTimerState &)> &use)
{
    QWriteLocker lock(&m_stateLock);
    use(m_state);
}

OvTimerState OvProgramCountDownFile::countState() const
{
    QReadLocker lock(&m_stateLock);
    return m_state;
}

void OvProgramCountDownFile::restartTimer(qint64 lengthSeconds)
{
    const QDateTime at = timerNow();
    QWriteLocker lock(&m_stateLock);
    m_state.time = m_timer._bCountDown ? at.addSecs(lengthSeconds) : at;
}

void OvProgramCountDownFile::copyTimerRecord(const st_CountDownMediaStru &record)
{
    m_timer = record;
}

qint64 OvProgramCountDownFile::shownSeconds(const QDateTime &at) const
{
    if (!m_state.running)
        return m_state.seconds;
    return m_timer._bCountDown ? at.secsTo(m_state.time) : m_state.time.secsTo(at);
}

void OvProgramCountDownFile::pauseCount()
{
    const QDateTime at = timerNow();
    QWriteLocker lock(&m_stateLock);
    // Hold the value shown now, also when no picture was drawn since the
    // count started.
    m_state.seconds = shownSeconds(at);
    m_state.running = false;
    m_state.paused = true;
    m_state.stopped = false;
}

void OvProgramCountDownFile::resumeCount()
{
    const QDateTime at = timerNow();
    QWriteLocker lock(&m_stateLock);
    m_state.running = true;
    if (m_state.stopped) {
        m_state.time = m_timer._bCountDown ? at.addSecs(m_timer._timingLength) : at;
        m_state.seconds = m_timer._bCountDown ? m_timer._timingLength : 0;
    } else if (m_state.paused) {
        m_state.time = m_timer._bCountDown ? at.addSecs(m_state.seconds) : at.addSecs(-m_state.seconds);
    }
    m_state.paused = false;
    m_state.stopped = false;
}

void OvProgramCountDownFile::stopCount()
{
    {
        QWriteLocker lock(&m_stateLock);
        m_state.running = false;
        m_state.paused = false;
        m_state.stopped = true;
        m_state.seconds = m_timer._bCountDown ? m_timer._timingLength : 0;
    }
    restartTimer(m_timer._timingLength);
}

void OvProgramCountDownFile::applyProgramAction(int action)
{
    switch (action) {
    case Resume: resumeCount(); break;
    case Pause: pauseCount(); break;
    case Stop: stopCount(); break;
    default: break;
    }
}

void OvProgramCountDownFile::setPlayState(int state)
{
    if (state == Paused)
        pauseCount();
    else if (state == Playing)
        resumeCount();
    else if (state == StateStopped)
        stopCount();
    OvProgramSingleFile::setPlayState(state);
}

void OvProgramCountDownFile::onCoreOpened()
{
    OvProgramItem *owner = program();
    if (owner && owner->isProgramPlaying() && owner->isOutput())
        resumeCount();
    else
        stopCount();
    OvProgramSingleFile::onCoreOpened();
}

void OvProgramCountDownFile::customEvent(QEvent *event)
{
    if (int(event->type()) != OvProgramItem::MsgPlayAction)
        return OvProgramSingleFile::customEvent(event);
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *action = message ? message->valueAs<std::pair<int, QString>>() : nullptr;
    OvProgramItem *owner = program();
    if (!action || !owner || action->second != owner->guid())
        return;
    applyProgramAction(action->first);
    // Files of other programs that show this very core count along.
    if (!media() || !core())
        return;
    for (OvCoreMediaUser *user : media()->usersOfCore(core())) {
        auto *other = dynamic_cast<OvProgramCountDownFile *>(user);
        if (other && other != this)
            other->applyProgramAction(action->first);
    }
}
