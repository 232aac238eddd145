#pragma once
// A program file that shows one core object of its media item: the kind the
// creators make for single media files, and the base of the timer, capture
// device, lottery and play-list kinds. It is the program's file item (record,
// layer, rectangle) and, towards its media item, a user of the media's core
// objects, so that the media item can size, rename and renew it.
//
// Main thread only.
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"

#include "media/OvProgramFileItemBase.h"

#include <QObject>
#include <QPointer>

#include <functional>

class OvMediaItemBase;

class OvProgramSingleFile : public OvProgramFileItem, public virtual OvProgramSingleFileItem
{
public:
    // Play states beyond the program's own.
    enum { StateSeeked = 6, StateRewind = 11, StateStopped = 13, StateReopen = 15 };

    // Takes a core object of the media for this file, a share of the given
    // one when it is set; the record keeps its values (a file read from a
    // pack).
    OvProgramSingleFile(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                        IOrvaneRenderObject *sharedCore = nullptr);
    ~OvProgramSingleFile() override;

    // A new file of the media: the record gets the media's type, name, size
    // and duration and the kind's aspect rule.
    static st_ProgramFileInfoStru newRecord(const QString &guid, OvMediaItemBase *media);

    OvMediaItemBase *media() const;

    // OvProgramSingleFileItem, towards the media item.
    IOrvaneRenderObject *core() const override { return m_renderCore; }
    void renewCore() override { onMediaResolutionChanged(); }
    void setName(const QString &name) override
    {
        record().name = name;
        updateNameLabel();
    }
    bool isSized() const override { return m_sized; }
    void setSized(bool sized) override { m_sized = sized; }
    void setMediaSize(int width, int height) override;
    // The record's picture: a switch fades the file to its own opacity and
    // puts its settings back when the fade ends.
    bool getVideoProperty(VIDEO_PROPERTY &property) const override
    {
        property = OvProgramFileLook::pictureOf(record());
        return true;
    }

    OvTimeEffect *timeEffect() const override { return OvProgramFileItem::timeEffect(); }

    void setPlayState(int state) override;
    void onCoreOpened() override;
    // The media item relays its core's play states (from the player
    // binding) to the users of that core.
    void notify(IOrvaneRenderObject *core, int &state) override;
    OvMediaItemBase *mediaItem() const override;
    IOrvaneRenderObject *renderCore() const override { return m_renderCore; }
    // Plays (pauses) the core, first going back to the start when a rewind
    // is pending; the core's own result (S_OK without a core).
    virtual HRESULT playCore(qint64 clock);
    virtual HRESULT pauseCore(qint64 clock);
    bool rewindPending() const { return m_rewindPending; }
    // Stores the audio switch; with a core, has it take effect and tells the
    // panels (1274) unless the file sits in the pre-edit program.
    bool setAudioEnabled(bool on) { return setAudioEnabled(on, false); }
    bool setAudioEnabled(bool on, bool sync) override;

    // Gives the core object back and takes a new one of the media, so that
    // this file no longer shares the core with others.
    void replaceCore() { takeNewCore(0); }
    void replaceCore(int previewMode) { takeNewCore(previewMode); }
    // Gives its core object back and shows the other file's instead (a
    // clone following its source to a renewed core); false when there is
    // nothing to take.
    bool takeCoreOf(OvProgramSingleFile *source);

    // The media's picture changed size: the clip edges keep their relative
    // place, and the file gets a core object of the new picture.
    void onMediaResolutionChanged();

    // Where the core should go back to the start: the render clock's next
    // frame time (the player object installs it; none means at once).
    using NextFrameClock = std::function<qint64()>;
    static void setNextFrameClock(NextFrameClock clock);

protected:
    // Gives the current core object back and takes a new one of the media.
    void takeNewCore(int previewMode);

private:
    void rewind();

    QPointer<OvMediaItemBase> m_media;
    IOrvaneRenderObject *m_renderCore = nullptr;
    bool m_rewindPending = false;
    bool m_sized = false;
};
