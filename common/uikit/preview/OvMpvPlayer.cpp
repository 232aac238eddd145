#include "preview/OvMpvPlayer.h"

#include "logging/OvLogging.h"
#include "preview/OvMpvVideoWidget.h"

#include <QMetaObject>
#include <clocale>
#include <mpv/client.h>

namespace {
enum ObservedProperty : quint64 { PauseProperty = 1, DurationProperty, EofProperty };

void wakeUpOwner(void *context)
{
    // Called on an mpv thread: hand over to the player's thread.
    QMetaObject::invokeMethod(static_cast<QObject *>(context), "onMpvEvents", Qt::QueuedConnection);
}
}

OvMpvPlayer::OvMpvPlayer(QObject *parent) : OvMpvPlayer(Options(), parent) {}

OvMpvPlayer::OvMpvPlayer(const Options &options, QObject *parent) : QObject(parent), opts(options)
{
    // mpv refuses to start under a locale whose decimal point is not '.'.
    std::setlocale(LC_NUMERIC, "C");
    mpv = mpv_create();
    if (!mpv) {
        qCWarning(lcOrvane) << "The media player could not be created";
        return;
    }
    mpv_set_option_string(mpv, "vo", opts.videoOutput.toUtf8().constData());
    if (!opts.audioOutput.isEmpty())
        mpv_set_option_string(mpv, "ao", opts.audioOutput.toUtf8().constData());
    mpv_set_option_string(mpv, "keep-open", opts.keepLastFrame ? "yes" : "no");
    mpv_set_option_string(mpv, "idle", "yes");
    mpv_set_option_string(mpv, "hr-seek", opts.exactSeek ? "yes" : "no");
    mpv_set_option_string(mpv, "keepaspect", opts.keepAspect ? "yes" : "no");
    mpv_set_option_string(mpv, "terminal", "no");
    mpv_set_option_string(mpv, "input-default-bindings", "no");
    mpv_set_option_string(mpv, "osc", "no");
    mpv_set_option_string(mpv, "audio-display", "no");
    if (mpv_initialize(mpv) < 0) {
        qCWarning(lcOrvane) << "The media player could not be initialised";
        mpv_terminate_destroy(mpv);
        mpv = nullptr;
        return;
    }
    mpv_observe_property(mpv, PauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, DurationProperty, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, EofProperty, "eof-reached", MPV_FORMAT_FLAG);
    mpv_set_wakeup_callback(mpv, &wakeUpOwner, this);
}

OvMpvPlayer::~OvMpvPlayer()
{
    if (!mpv)
        return;
    mpv_set_wakeup_callback(mpv, nullptr, nullptr);
    // Render contexts must go before the player.
    detachRenderers();
    mpv_terminate_destroy(mpv);
}

void OvMpvPlayer::command(std::initializer_list<const char *> args)
{
    if (!mpv)
        return;
    std::vector<const char *> list(args);
    list.push_back(nullptr);
    const int result = mpv_command(mpv, list.data());
    if (result < 0)
        qCDebug(lcOrvane) << "Player command" << args.begin()[0] << "failed:" << mpv_error_string(result);
}

void OvMpvPlayer::setFlag(const char *name, bool value)
{
    if (!mpv)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property(mpv, name, MPV_FORMAT_FLAG, &flag);
}

double OvMpvPlayer::doubleProperty(const char *name) const
{
    double value = 0;
    if (!mpv || mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return 0;
    return value;
}

void OvMpvPlayer::play(const QString &file)
{
    fileName = file;
    atEnd = false;
    opening = true;
    pendingSeekMs = -1;
    paused = false;
    setFlag("pause", false);
    const QByteArray path = file.toUtf8();
    command({"loadfile", path.constData(), "replace"});
}

void OvMpvPlayer::setFile(const QString &file)
{
    if (loaded || opening)
        stop();
    fileName = file;
}

void OvMpvPlayer::play()
{
    if (fileName.isEmpty())
        return;
    if (!loaded) {
        if (opening)
            setFlag("pause", false);
        else
            play(fileName);
        return;
    }
    if (atEnd)
        command({"seek", "0", "absolute"});
    setFlag("pause", false);
}

void OvMpvPlayer::pause(bool pausing)
{
    if (loaded || opening)
        setFlag("pause", pausing);
}

void OvMpvPlayer::stop()
{
    command({"stop"});
    opening = false;
    pendingSeekMs = -1;
    // The file is gone as far as the caller is concerned; mpv's own report
    // of the stop comes later and changes nothing then.
    if (loaded) {
        loaded = false;
        atEnd = false;
        emit loadedChanged(false);
    }
    updateState();
}

void OvMpvPlayer::seek(double fraction)
{
    seekTo(qint64(fraction * durationMs));
}

void OvMpvPlayer::seekTo(qint64 milliseconds)
{
    if (opening) {
        pendingSeekMs = milliseconds;
        return;
    }
    if (!loaded)
        return;
    const QByteArray seconds = QByteArray::number(milliseconds / 1000.0, 'f', 3);
    seeking = true;
    command({"seek", seconds.constData(), "absolute"});
}

void OvMpvPlayer::setVolume(double value)
{
    if (!mpv)
        return;
    double percent = qBound(0.0, value, 1.0) * 100.0;
    mpv_set_property(mpv, "volume", MPV_FORMAT_DOUBLE, &percent);
}

double OvMpvPlayer::volume() const
{
    return doubleProperty("volume") / 100.0;
}

void OvMpvPlayer::setMute(bool muted)
{
    setFlag("mute", muted);
}

bool OvMpvPlayer::isMuted() const
{
    int flag = 0;
    if (mpv)
        mpv_get_property(mpv, "mute", MPV_FORMAT_FLAG, &flag);
    return flag != 0;
}

qint64 OvMpvPlayer::position() const
{
    return loaded ? qint64(doubleProperty("time-pos") * 1000.0) : 0;
}

double OvMpvPlayer::bufferProgress() const
{
    if (!loaded || durationMs <= 0)
        return 0;
    double cached = 0;
    if (mpv_get_property(mpv, "demuxer-cache-time", MPV_FORMAT_DOUBLE, &cached) < 0)
        return 1.0;  // no network cache: the whole file is at hand
    return qBound(0.0, cached * 1000.0 / durationMs, 1.0);
}

void OvMpvPlayer::attachRenderer(OvMpvVideoWidget *renderer)
{
    if (!renderer)
        return;
    if (!renderers.contains(renderer))
        renderers.append(QPointer<OvMpvVideoWidget>(renderer));
    renderer->attach(this);
}

void OvMpvPlayer::detachRenderers()
{
    for (const QPointer<OvMpvVideoWidget> &renderer : renderers)
        if (renderer)
            renderer->detach();
    renderers.clear();
}

void OvMpvPlayer::updateState()
{
    State next = StoppedState;
    if (loaded && !atEnd)
        next = paused ? PausedState : PlayingState;
    if (next != current) {
        current = next;
        emit stateChanged(int(current));
    }
}

void OvMpvPlayer::onMpvEvents()
{
    if (!mpv)
        return;
    for (;;) {
        mpv_event *event = mpv_wait_event(mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        switch (event->event_id) {
        case MPV_EVENT_START_FILE:
            atEnd = false;
            break;
        case MPV_EVENT_FILE_LOADED:
            loaded = true;
            emit loadedChanged(true);
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            const bool wasLoaded = loaded;
            loaded = false;
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                opening = false;
            if (wasLoaded)
                emit loadedChanged(false);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                updateState();
                emit error(QString::fromUtf8(mpv_error_string(end->error)));
            } else if (end->reason == MPV_END_FILE_REASON_EOF) {
                updateState();
                emit mediaEnded();
            }
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            // A seek asked for while opening goes after the first restart,
            // so that restart is not taken for the seek's.
            if (opening && loaded) {
                opening = false;
                if (pendingSeekMs >= 0) {
                    const qint64 target = pendingSeekMs;
                    pendingSeekMs = -1;
                    seekTo(target);
                }
            } else if (seeking) {
                seeking = false;
                emit seekFinished(position());
            }
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            if (event->reply_userdata == PauseProperty && property->format == MPV_FORMAT_FLAG) {
                paused = *static_cast<int *>(property->data) != 0;
            } else if (event->reply_userdata == DurationProperty) {
                const qint64 ms = property->format == MPV_FORMAT_DOUBLE
                                      ? qint64(*static_cast<double *>(property->data) * 1000.0) : 0;
                if (ms != durationMs) {
                    durationMs = ms;
                    emit durationChanged(durationMs);
                }
            } else if (event->reply_userdata == EofProperty && property->format == MPV_FORMAT_FLAG) {
                const bool end = *static_cast<int *>(property->data) != 0;
                if (end && !atEnd && loaded) {
                    atEnd = true;
                    updateState();
                    emit mediaEnded();
                } else if (!end) {
                    atEnd = false;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    updateState();
}
