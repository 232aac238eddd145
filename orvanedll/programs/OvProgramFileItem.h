#pragma once
// One piece of media placed on a program: its record, kept in its own "file"
// pack, the layer it sits in, the core media that plays it, its play state
// and the rectangle that shows it on the program's canvas.
#include "programs/st_ProgramFileInfoStru.h"

#include "datapack/OvDataBinder.h"

#include "interfaces/PlayerTypes.h"

#include <QString>

#include <memory>

struct IOrvaneMedia;
struct IOrvaneRenderItem;
class OvBorderFrame;
class OvRenderRectBase;
class OvProgramLayerItem;
class OvProgramItem;

// Where a file is shown on its program's canvas: the destination corners,
// whether it is visible, and what the rectangle was made with.
struct OvProgramFileRect
{
    PointRect destination{};
    bool visible = false;
    QString name;
    float rotation = 0.0f;           // degrees
    int width = 0;
    int height = 0;
    int stageKind = 1;               // 2 real output, 1 any other stage
    // The render rectangle that places the file's core on the canvas (made
    // and removed through the rectangle manager) and its id, by which it is
    // told apart from a later rectangle at the same address.
    OvRenderRectBase *renderRect = nullptr;
    int renderRectId = 0;
    IOrvaneRenderItem *renderItem = nullptr;  // the rectangle's item, not owned
    // The border frame the stage gives the rectangle (sub-frame 0), or null.
    std::shared_ptr<OvBorderFrame> frame;
};

class OvProgramFileItem
{
public:
    // Play states the program reads.
    enum PlayState { CloseOnAdd = 3, Paused = 8, Playing = 9 };

    explicit OvProgramFileItem(const st_ProgramFileInfoStru &record, IOrvaneMedia *core = nullptr);
    virtual ~OvProgramFileItem();
    OvProgramFileItem(const OvProgramFileItem &) = delete;
    OvProgramFileItem &operator=(const OvProgramFileItem &) = delete;

    QString guid() const { return m_record.guid; }
    QString cloneID() const { return m_record.cloneID; }
    unsigned long mediaType() const { return static_cast<unsigned long>(m_record.type); }
    st_ProgramFileInfoStru &record() { return m_record; }
    const st_ProgramFileInfoStru &record() const { return m_record; }
    // The "file" pack bound to the record (with the effects as its child),
    // which the file's layer pack holds.
    OvDataPack pack() const { return m_binder.pack(); }

    OvProgramLayerItem *layer() const { return m_layer; }
    void setLayer(OvProgramLayerItem *layer) { m_layer = layer; }
    OvProgramItem *program() const;

    IOrvaneMedia *coreObj() const { return m_core; }
    // Closes the core media and forgets it.
    void closeCore();
    // Holds another core media (a reference of its own), dropping the old
    // one's reference without closing it: its media item closes it.
    void setCoreObj(IOrvaneMedia *core);

    // The position last read from the core, and reading it again (the last
    // one stays when there is no core to ask).
    qint64 cachedPosition() const { return m_position; }
    virtual qint64 refreshPosition();
    void setCachedPosition(qint64 position) { m_position = position; }
    // Moves the core media to the position at once; without a core only the
    // cached position moves.
    HRESULT seekCore(qint64 position);

    int playState() const { return m_playState; }
    // The player core's report of the file's play state; kinds react to it.
    virtual void setPlayState(int state) { m_playState = state; }
    // The core media reported itself opened.
    virtual void onCoreOpened() {}
    virtual bool isLoaded() const;
    bool isLocked() const { return m_record.locked; }
    void setLocked(bool locked) { m_record.locked = locked; }
    bool isAudioEnabled() const { return m_record.enableaudio; }

    // The milliseconds one pass of the file plays: the fixed play time, the
    // time cut (times its count in play mode 2), else the media's length.
    virtual qint64 playDuration() const;
    void setMediaDuration(qint64 duration) { m_mediaDuration = duration; }
    // The time the file ends on its program's time line.
    qint64 endTime() const { return m_record.offsettime + playDuration(); }

    // The media's own picture as the source of the rectangle.
    PointRect sourceRect() const;
    // The play timing the core's render item takes from the record.
    PLAY_PROPERTY playProperty() const { return playPropertyOf(m_record); }
    static PLAY_PROPERTY playPropertyOf(const st_ProgramFileInfoStru &record);

    bool hasRect() const { return m_hasRect; }
    OvProgramFileRect &rect() { return m_rect; }
    const OvProgramFileRect &rect() const { return m_rect; }
    void setRect(const OvProgramFileRect &rect);
    void removeRect();
    // Keeps a reference to the rectangle's render item until the rectangle
    // goes.
    void holdRenderItem(IOrvaneRenderItem *item);
    // Shows or hides the rectangle; false when the file has none.
    bool setVisible(bool visible);
    // The stage gave the rectangle its border frame; the frame gets the
    // name label at once. False when the file has no rectangle.
    bool setBorderFrame(const std::shared_ptr<OvBorderFrame> &frame);

    // Label 2 of the border frame shows the file's name while its core
    // plays in preview mode 1 (the editors' preview); nothing happens
    // without a rectangle with a border frame or without a core.
    enum { NameLabelId = 2, NameLabelPixelSize = 16 };
    virtual void updateNameLabel();

    // The frame is shown while the time lies inside the file's span on the
    // output stage; a change is announced at once with bus message 1018 (the file).
    enum { MsgFrameShown = 1018 };
    void refreshFrame(qint64 time, bool onOutput);
    bool isFrameShown() const { return m_frameShown; }

protected:
    void showNameLabel(const QString &text, int hPlace, int vPlace);

private:
    st_ProgramFileInfoStru m_record;
    OvDataBinder m_binder;
    OvProgramLayerItem *m_layer = nullptr;
    IOrvaneMedia *m_core = nullptr;
    int m_playState = Paused;
    qint64 m_mediaDuration = 0;
    qint64 m_position = 0;
    bool m_hasRect = false;
    OvProgramFileRect m_rect;
    IOrvaneRenderItem *m_heldItem = nullptr;
    bool m_frameShown = false;
};
