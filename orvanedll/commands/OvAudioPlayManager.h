#pragma once
// The background-audio play list and its player as the audio-play commands
// reach them. The audio-mixer subsystem installs its manager here; until
// then the list is empty, so the commands find no entry, and adding says in
// the log that background audio is not in this build.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class OvDataPack;

// What happens when an entry ends; the position of the text in the play
// mode menus is the value. -1 for none.
enum AudioPlayMode : int { AudioPlayLoop = 0, AudioPlayNext = 1, AudioPlayStop = 2, AudioPlayNone = -1 };

// One entry of the background-audio list, copied in and out of the manager.
struct AudioPlayItem__
{
    AudioPlayItem__();
    virtual ~AudioPlayItem__() = default;
    AudioPlayItem__(const AudioPlayItem__ &) = default;
    AudioPlayItem__ &operator=(const AudioPlayItem__ &) = default;

    QString guid;
    QString name;
    QString path;
    // -1 when the file could not be read.
    qint64 duration = 0;
    int volume = 0;
    // A digit or a capital letter (its character code), 0 for none.
    int shortCut = 0;
    int mode = AudioPlayNone;
    // Run time only: the file is not there; it has played since the marks
    // were last reset.
    bool missing = false;
    bool played = false;

    // The "playlistItem" pack; the run-time flags are not written. A pack of
    // another name leaves the record as it was.
    virtual void kpack(OvDataPack &pack) const;
    virtual void kunpack(const OvDataPack &pack);

    bool operator==(const AudioPlayItem__ &other) const;
    bool operator!=(const AudioPlayItem__ &other) const { return !(*this == other); }
    // A digit 0 to 9 or a capital A to Z.
    static bool isShortcutKey(int key);
};

class OvAudioPlayManager : public OvInstalledSeam<OvAudioPlayManager>
{
public:
    static OvAudioPlayManager *instance() { return shared(); }

    virtual ~OvAudioPlayManager() = default;
    virtual QList<AudioPlayItem__> playList() const { return {}; }
    // -1 when no entry is current.
    virtual int currentIndex() const { return -1; }
    virtual void addAudioItems(const QString &guid, const QString &path);
    virtual void removeAudioItems(const QList<int> &indexes) { (void)indexes; }
    virtual void playAudio(int index) { (void)index; }
    virtual void play() {}
    virtual void pause() {}
    virtual void stop() {}
    virtual void seekAudio(int progress) { (void)progress; }
    virtual void setAudioPlayItem(int index, const AudioPlayItem__ &item) { (void)index, (void)item; }
    virtual void setGlobalVolume(int volume) { (void)volume; }
    virtual void setGlobalMute(bool mute) { (void)mute; }
    virtual void resetPlayedState() {}

    // The file suffixes the list takes (audio, then video, as the media
    // kinds list them), compared case-sensitively.
    static const QStringList &audioSuffixes();
    static const QStringList &videoSuffixes();
    static const QStringList &acceptedSuffixes();
};
