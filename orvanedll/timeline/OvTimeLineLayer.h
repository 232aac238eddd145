#pragma once
// The time-line node of one layer of a program: the nodes of the files and
// control instructions placed on it, the layer's row in the program row and
// the cells of its files and instructions on that row.

#include "timeline/OvTimeLayerItem.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class OvControlItem;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramLayerItem;
class OvTimeLineControl;
class OvTimeLineFile;
class OvTimeLineProgram;
class QPoint;
class QMimeData;

class OvTimeLineLayer : public QObject
{
    Q_OBJECT
public:
    enum Message {
        MsgFileAdded = 1259,
        MsgFileRemoved = 1261,
        MsgLayerChanged = 1258,
        MsgControlAdded = 1268,
        MsgControlRemoved = 1269,
        MsgLayerMoved = 1289,
        MsgControlChanged = 1270,
        MsgFileMoved = 1263,
        MsgControlMoved = 1271,
        MsgContentChanged = 1262
    };
    // Kinds of control instruction a layer inserts.
    enum ControlKind { Jump = 0, Pause = 1, Stop = 2, Play = 3 };

    OvTimeLineLayer(OvProgramLayerItem *layer, OvTimeLineProgram *program);
    ~OvTimeLineLayer() override;

    // Null once the layer was announced deleted (the node goes later).
    OvProgramLayerItem *layer() const { return m_layer; }
    void forgetLayer();
    OvTimeLineProgram *program() const { return m_program; }
    QMap<OvProgramFileItem *, OvTimeLineFile *> files() const { return m_files; }
    QMap<OvControlItem *, OvTimeLineControl *> controls() const { return m_controls; }
    OvTimeLineFile *fileNode(const OvProgramFileItem *file) const;
    OvTimeLineControl *controlNode(const OvControlItem *control) const;
    OvTimeLayerItem *row() const { return m_row; }

    // --- read-through
    QString name() const;
    int height() const;
    bool isLocked() const;
    bool isMuted() const;
    bool isVisible() const;
    int index() const;

    // --- edits
    bool insertJumpControl(int time);
    bool insertPauseControl(int time);
    bool insertStopControl(int time);
    bool insertPlayControl(int time);
    bool removeControl(OvTimeLineControl *node);
    bool removeFile(OvTimeLineFile *node);
    void moveTo(int index);
    // The layer's settings, each through the layer-change command.
    void rename(const QString &name);
    void setHeight(int height);
    void setVisibleFlag(bool visible);
    void setMuteFlag(bool mute);

    // --- drops from the library
    static bool acceptsMediaDrag(const QMimeData *data);
    static bool acceptsDrop(const QMimeData *data, bool effectAllowed);
    // Whether the drag carries an effect item rather than media.
    static bool isEffectDrag(const QMimeData *data);
    bool dropMime(const QMimeData *data, OvTimeLineFile *target, int time);
    // The media item a library drag names, or null (logged) for a drag of
    // no media or of an id the library does not know.
    static OvMediaItemBase *draggedMedia(const QMimeData *data);
    // Tells the operator at the point that the dropped media was not placed.
    void tellDropRefused(const QPoint &globalPos);

public slots:
    void addFileDone(OvProgramFileItem *item);
    void removeFileDone(OvProgramFileItem *item);
    void changeFileLayerDone(OvProgramFileItem *item, OvProgramLayerItem *layer);
    void addControlDone(OvControlItem *item);
    void removeControlDone(OvControlItem *item);
    void changeControlDone(OvControlItem *item);
    void changeControlLayerDone(OvControlItem *item, OvProgramLayerItem *orgLayer);

protected:
    void customEvent(QEvent *event) override;

private:
    bool insertControl(int kind, int time);
    void refreshRow();
    void takeContent();
    void contentChangedDone();
    void handleFileMessage(int id, QEvent *event);
    void handleControlMessage(int id, QEvent *event);
    bool dropEffect(OvMediaItemBase *media, OvTimeLineFile *target);
    void dropContent();
    void dropFileNode(OvTimeLineFile *node);
    void dropControlNode(OvTimeLineControl *node);
    bool dropNewFile(OvMediaItemBase *media, int time);

    OvProgramLayerItem *m_layer = nullptr;
    OvTimeLineProgram *m_program = nullptr;
    QMap<OvProgramFileItem *, OvTimeLineFile *> m_files;
    QMap<OvControlItem *, OvTimeLineControl *> m_controls;
    QPointer<OvTimeLayerItem> m_row;
};
