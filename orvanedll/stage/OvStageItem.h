#pragma once
// A stage: one composition surface (the real output, the pre-edit preview,
// the two stages of a W6 processor, the stages editors make for
// themselves). It holds an ordered list of canvases, the first of which is
// its background; every program put on the stage gets a canvas of its own
// through beginPerform and gives it back through endPerform. It plays,
// pauses and stops its programs together, follows their play state, and
// captures its canvases into a picture file.
//
// Stages are made through the stage manager (OvStageManager). Main thread
// only.
#include "media/OvRenderRectOwner.h"
#include "safeobject/OvSafeObject.h"

#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QStringList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class OvCanvasItem;
class OvProgramFileItem;
class OvProgramItem;
class OvRenderRectBase;
class OvRenderEditWidget;
class OvRenderWindow;

class OvStageItem : public QObject, public OvRenderRectOwner, public OvSafeObject
{
public:
    // Bus messages: 2104 / 2105 a canvas was inserted / taken out (sent with
    // the stage as sender, the canvas as payload), 2113 the current canvas
    // changed (sent, no sender, the stage as payload), 2114 the play state
    // changed (posted, the new state). 1265 is the programs' play report.
    enum Message {
        MsgCanvasInserted = 2104,
        MsgCanvasRemoved = 2105,
        MsgCurrentCanvasChanged = 2113,
        MsgPlayStateChanged = 2114,
        MsgProgramPlayAction = 1265
    };
    using StagePlayState = int32_t;
    // 0: the area of the visible media of the stage's programs; 1: the area
    // of all outputs; anything else: an empty area.
    using CaptureMode = int;

    // The fixed stages.
    static const QString realOutputGuid;
    static const QString preeditGuid;
    static const QString w6RealGuid;
    static const QString w6PreviewGuid;
    // The size of every canvas a stage makes: a logical one, nothing of
    // this size is ever allocated.
    static constexpr int canvasWidth = 49920;
    static constexpr int canvasHeight = 27904;

    OvStageItem(const QString &id, const QString &name, QObject *parent = nullptr);
    ~OvStageItem() override;

    virtual QString guid() const { return safeId(); }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isReal() const;
    bool isPreedit() const;
    virtual bool isW6() const;
    bool isFalling() const { return m_falling; }
    void setFalling(bool falling) { m_falling = falling; }
    OvRenderWindow *performWindow() const { return m_performWindow; }
    void setPerformWindow(OvRenderWindow *window) { m_performWindow = window; }
    OvRenderRectBase *recordFrame() const { return m_recordFrame; }
    void setRecordFrame(OvRenderRectBase *frame) { m_recordFrame = frame; }

    // --- canvases
    // A new canvas of the stage's size with its core canvas, inserted.
    OvCanvasItem *insertCanvas(const QString &id, const QString &name, int position);
    // Positions below 1 insert right after the background; past the end
    // appends. The first stage a canvas is put on owns it.
    void insertCanvas(OvCanvasItem *canvas, int position);
    void removeCanvas(OvCanvasItem *canvas);
    void moveCanvasTo(int) {}
    void setCurrentCanvas(OvCanvasItem *canvas);
    virtual OvCanvasItem *currentCanvas() const { return m_current; }
    virtual OvProgramItem *currentProgram() const;
    OvCanvasItem *background() const { return m_canvases.value(0); }
    QList<OvCanvasItem *> canvasInStage(bool withBackground) const;
    int indexOfCanvas(OvCanvasItem *canvas) const { return m_canvases.indexOf(canvas); }

    // --- programs
    // A new canvas "Canvas_" + the program's name for the program, or null.
    virtual OvCanvasItem *beginPerform(OvProgramItem *program);
    virtual void endPerform(OvProgramItem *program);
    // The programs the stage shows, in canvas order.
    virtual QList<OvProgramItem *> programsInStage() const;
    OvProgramItem *firstProgram() const;
    // The file's index among the files of the stage's programs, in stage
    // order; -1 when no program of the stage holds it.
    int indexOfFile(const OvProgramFileItem *file) const;
    void play(qint64 time);
    void pause(qint64 time);
    void stop(qint64 time);
    StagePlayState playState() const { return m_playState; }
    void setPlayState(StagePlayState state);

    // --- switches, in step with the player clock at `expected` ms (0 or
    // less: the next frame). Both run `done` on the main thread once every
    // effect has ended; both return true.
    // Fades the programs marked incoming in over cutIn ms and those marked
    // outgoing out over at most that (each at least 1 ms), then removes the
    // outgoing programs; the first incoming program plays (or pauses).
    bool cut(qint64 cutIn, qint64 cutOut, qint64 expected, bool play, std::function<void()> done);
    // Fades every canvas but the background to black, or back, over the
    // switch effect length.
    bool black(bool black, qint64 expected, std::function<void()> done);

    // --- capture and record frame
    // Asks the core to draw every canvas's area into a picture of the size;
    // true when it accepted.
    bool capture(const QString &path, const PointRect &area, int width, int height);
    bool capture(const QString &path, CaptureMode mode, int width, int height);
    // As capture, without waiting for the render thread: false when the
    // core takes no request, else `done(written)` follows once on the main
    // thread while `context` lives.
    bool captureAsync(const QString &path, CaptureMode mode, int width, int height, QObject *context,
                      std::function<void(bool written)> done);
    // The area a capture mode covers.
    PointRect captureArea(CaptureMode mode) const;
    // Shows or hides the record frame. In the canvas editor that shows the
    // stage the selection is cleared; with `withFiles` the frame becomes
    // the editable rectangle and, while shown, the files' rectangles are
    // not editable; without, the frame is not editable and the files keep
    // their editing.
    void setRecordFrameVisible(bool visible, bool withFiles);

protected:
    // A stand-in stage of a test: no id, no background canvas.
    OvStageItem();
    void customEvent(QEvent *event) override;

private:
    void followProgramState(int state, const QString &programId);
    // The canvas's texture rectangles of every window it is drawn in, set up
    // for a fade of the direction: alpha channel off, the direction's
    // switch flag, sound off; each added to the cut controller.
    QList<OvRenderRectBase *> routeForSwitch(OvCanvasItem *canvas, const QList<OvRenderWindow *> &windows,
                                             bool visible, int direction, qint64 length, bool resetFlag);
    void completeCut(const QStringList &outgoing, const QStringList &incoming, const std::function<void()> &done);
    template <class Action>
    void forEachProgram(Action action) const;
    // The canvas editor whose view holds the perform window, or null.
    OvRenderEditWidget *showingEditor() const;

    QString m_name;
    QList<OvCanvasItem *> m_canvases;
    OvRenderWindow *m_performWindow = nullptr;
    OvCanvasItem *m_current = nullptr;
    StagePlayState m_playState = 1;
    OvRenderRectBase *m_recordFrame = nullptr;
    bool m_falling = false;
};
