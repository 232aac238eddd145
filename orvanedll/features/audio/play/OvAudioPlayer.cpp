#include "features/audio/play/OvAudioPlayer.h"

#include "features/audio/play/OvAudioPlayerCore.h"

#include "interfaces/FileInfo.h"
#include "interfaces/IBasePlayer.h"
#include "logging/OvLogging.h"

#include <QFileInfo>
#include <QTimerEvent>

#include <string>

namespace {
// Farther apart than this, the core's own position wins over the clock.
constexpr qint64 clockTolerance = 1000;
} // namespace

OvAudioPlayer::OvAudioPlayer(QObject *parent) : QObject(parent)
{
    static const bool registered = [] {
        qRegisterMetaType<OvAudioPlayer::State>("OvAudioPlayer::State");
        qRegisterMetaType<OvAudioPlayer::MediaStatus>("OvAudioPlayer::MediaStatus");
        qRegisterMetaType<OvAudioPlayer::Error>("OvAudioPlayer::Error");
        return true;
    }();
    (void)registered;
}

OvAudioPlayer::~OvAudioPlayer()
{
    stopTick();
    releaseCore();
}

void OvAudioPlayer::setMedia(const QUrl &url)
{
    if (m_opening) {
        m_deferredMedia = true;
        m_deferredUrl = url;
        return;
    }
    emit currentMediaChanged();
    setState(NoState);
    setPositionNotified(0);
    storeDuration(0);
    if (url.isEmpty()) {
        m_seekable = false;
        m_mediaStatus = InvalidMedia;
        emit error(ResourceError);
        return;
    }
    const QString path = url.toLocalFile();
    m_title = QFileInfo(path).completeBaseName();
    if (!path.isEmpty() && path == m_mediaPath) {
        if (!m_core) {
            qCDebug(lcOrvane) << "OvAudioPlayer::setMedia -> palyer is null!";
            return;
        }
        m_seekable = true;
        m_mediaStatus = LoadedMedia;
        storeDuration(m_core->GetDuration());
        if (m_core->GetPosition() != 0) {
            m_core->Seek(0);
            m_position = 0;
        }
        anchorClock(0);
        return;
    }
    openMedia(path);
}

void OvAudioPlayer::openMedia(const QString &path)
{
    stopTick();
    releaseCore();
    m_core = OvAudioPlayerCore::createPlayer();
    bool opened = false;
    if (m_core && !path.isEmpty()) {
        m_core->EnableStream(0, 1, 0);
        m_core->SetVideoPostion(m_videoRect.x(), m_videoRect.y(), m_videoRect.width(), m_videoRect.height());
        const std::string local = path.toLocal8Bit().toStdString();
        m_opening = true;
        opened = m_core->Open(local.c_str(), HWND(m_videoWindow), 0);
        m_opening = false;
    }
    if (!opened) {
        m_seekable = false;
        m_mediaPath.clear();
        m_mediaStatus = InvalidMedia;
        emit error(ResourceError);
    } else {
        m_seekable = true;
        m_position = qMax<qint64>(0, m_core->GetPosition());
        m_mediaPath = path;
        m_mediaStatus = LoadedMedia;
        storeDuration(m_core->GetDuration());
        // The volume and mute set before this medium hold for it too.
        m_core->SetVolume(m_muted ? 0 : m_volume);
    }
    runDeferred();
}

void OvAudioPlayer::runDeferred()
{
    const bool doReset = m_deferredReset;
    const bool doMedia = m_deferredMedia;
    const QUrl url = m_deferredUrl;
    m_deferredReset = m_deferredMedia = false;
    m_deferredUrl.clear();
    if (doReset)
        reset();
    if (doMedia)
        setMedia(url);
}

void OvAudioPlayer::play()
{
    if (m_state == PlayingState) {
        const qint64 position = m_core ? m_core->GetPosition() : -1;
        if (position >= 0 && position != m_position) {
            m_position = position;
            anchorClock(position);
            emit positionChanged(position);
        }
        return;
    }
    // A medium that failed reports so even when no core was ever made.
    if (!m_core && m_mediaStatus != InvalidMedia) {
        qCDebug(lcOrvane) << "OvAudioPlayer::play -> palyer is null!";
        return;
    }
    switch (m_mediaStatus) {
    case LoadedMedia:
        m_core->Play();
        m_seekable = true;
        anchorClock(m_position);
        setState(PlayingState);
        if (!m_timer)
            startTick();
        emit mediaStatusChanged(LoadedMedia);
        break;
    case EndOfMedia:
        m_core->Seek(0);
        m_core->Play();
        m_seekable = true;
        m_mediaStatus = LoadedMedia;
        setPositionNotified(0);
        anchorClock(0);
        setState(PlayingState);
        if (!m_timer)
            startTick();
        break;
    case InvalidMedia:
        m_seekable = false;
        stopTick();
        setState(PlayingState);
        m_state = StoppedState;
        emit stateChanged(StoppedState);
        emit error(ResourceError);
        emit mediaStatusChanged(InvalidMedia);
        break;
    default:
        break;
    }
}

void OvAudioPlayer::pause()
{
    if (m_state == PausedState)
        return;
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::pause -> palyer is null!";
        return;
    }
    if (m_state == PlayingState)
        m_position = qMin(clockPosition(), qMax<qint64>(m_duration, 0));
    m_core->Pause();
    m_seekable = true;
    stopTick();
    setState(PausedState);
}

void OvAudioPlayer::stop()
{
    if (m_state == StoppedState)
        return;
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::stop -> palyer is null!";
        return;
    }
    m_seekable = true;
    if (m_mediaStatus == EndOfMedia) {
        m_core->Pause();
        stopTick();
        setState(StoppedState);
        const qint64 end = m_core->GetDuration();
        if (end >= 0)
            setPositionNotified(end);
        return;
    }
    m_core->Seek(0);
    m_core->Pause();
    stopTick();
    setState(StoppedState);
    setPositionNotified(0);
    anchorClock(0);
}

void OvAudioPlayer::setPosition(qint64 position)
{
    if (!m_seekable || position == m_position)
        return;
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::setPosition -> palyer is null!";
        return;
    }
    m_core->Seek(position);
    m_position = position;
    anchorClock(position);
    emit positionChanged(position);
    m_mediaStatus = LoadedMedia;
    if (m_state == StoppedState)
        m_state = PausedState;
}

void OvAudioPlayer::setVolume(int volume)
{
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::setVolume -> palyer is null!";
        return;
    }
    volume = qBound(0, volume, 100);
    m_core->SetVolume(volume);
    if (volume != m_volume) {
        m_volume = volume;
        emit volumeChanged(volume);
    }
}

void OvAudioPlayer::setMuted(bool muted)
{
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::setMuted -> palyer is null!";
        return;
    }
    m_core->SetVolume(muted ? 0 : m_volume);
    if (muted != m_muted) {
        m_muted = muted;
        emit mutedChanged(muted);
    }
}

QVariant OvAudioPlayer::metaData(const QString &key) const
{
    if (key == QLatin1String("Duration"))
        return QVariant::fromValue<qint64>(m_duration);
    if (key == QLatin1String("Title"))
        return m_title;
    return QVariant();
}

void OvAudioPlayer::reset()
{
    if (m_opening) {
        m_deferredReset = true;
        m_deferredMedia = false;
        return;
    }
    stopTick();
    releaseCore();
    m_seekable = m_muted = false;
    m_volume = 100;
    m_duration = m_position = 0;
    m_title.clear();
    m_mediaPath.clear();
    m_state = NoState;
    m_mediaStatus = UnknownMediaStatus;
}

bool OvAudioPlayer::readMediaInfo(const QString &path, qint64 &duration, QString &name)
{
    name = QFileInfo(path).completeBaseName();
    duration = -1;
    const GetFileInfoFn reader = OvAudioPlayerCore::fileInfoReader();
    if (reader) {
        FILE_INFO info{};
        const std::wstring wide = path.toStdWString();
        if (reader(wide.c_str(), &info) != 0)
            duration = info.duration;
        FreeFileInfoTexts(&info);
    }
    return duration > 0;
}

void OvAudioPlayer::tick()
{
    if (!m_core) {
        qCDebug(lcOrvane) << "OvAudioPlayer::timerEvent -> palyer is null!";
        return;
    }
    const qint64 end = m_core->GetDuration();
    // A core that learnt the length only after the open reports it now.
    if (end > 0)
        storeDuration(end);
    if (end - m_position < tickInterval) {
        stopTick();
        if (end >= 0)
            setPositionNotified(end);
        setState(NoState);
        m_mediaStatus = EndOfMedia;
        emit mediaStatusChanged(EndOfMedia);
        return;
    }
    qint64 position = clockPosition();
    const qint64 reported = m_core->GetPosition();
    if (reported > 0 && qAbs(reported - position) > clockTolerance) {
        position = reported;
        anchorClock(reported);
    }
    m_position = qMin(position, end);
    emit positionChanged(m_position);
    // The next tick lands on the end rather than up to a tick past it.
    const qint64 left = end - m_position;
    const int next = left < tickInterval ? int(qMax<qint64>(left, 0)) : tickInterval;
    if (next != m_timerInterval)
        startTick(next);
}

void OvAudioPlayer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer)
        tick();
    else
        QObject::timerEvent(event);
}

void OvAudioPlayer::releaseCore()
{
    if (!m_core)
        return;
    m_core->Close();
    m_core->Release();
    m_core = nullptr;
}

void OvAudioPlayer::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void OvAudioPlayer::setPositionNotified(qint64 position)
{
    if (position == m_position)
        return;
    m_position = position;
    emit positionChanged(position);
}

void OvAudioPlayer::storeDuration(qint64 duration)
{
    if (duration < 0 || duration == m_duration)
        return;
    m_duration = duration;
    emit durationChanged(duration);
}

void OvAudioPlayer::startTick(int interval)
{
    stopTick();
    m_timer = startTimer(interval, Qt::PreciseTimer);
    m_timerInterval = interval;
}

void OvAudioPlayer::stopTick()
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
    m_timerInterval = 0;
}

void OvAudioPlayer::anchorClock(qint64 position)
{
    m_anchorPosition = position;
    m_anchorTime = OvAudioPlayerCore::now();
}

qint64 OvAudioPlayer::clockPosition() const
{
    return m_anchorPosition + (OvAudioPlayerCore::now() - m_anchorTime);
}
