#pragma once
// The background-audio play list and its player as the audio-play commands
// reach them. The audio-mixer subsystem installs its manager here; until
// then the list is empty, so the commands find no entry, and adding says in
// the log that background audio is not in this build.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class OvDataPack;

struct AudioPlayItem__
{
    QString guid;
    QString name;
    QString path;
    qint64 duration = 0;
    int volume = 100;
    int shortCut = 0;
    int mode = 1;
    bool missing = false;
    bool played = false;

    // The "playlistItem" element; the run-time flags are not kept.
    void toPack(OvDataPack &pack) const;
    void fromPack(const OvDataPack &pack);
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
};
