#pragma once
// The time-line node of one program file item placed on a layer: it follows
// the file and its time properties, carries the file's cell on the layer
// row, and turns the cell's edits into commands.
//
// A gesture (a move or a trim) writes the play property on every pointer
// step on this station only, and remembers what the file had when the
// gesture began; its commit is one undoable command from that value to the
// final one, which is the one the peers are told of.
#include "timeline/OvTimeCellTimeCommand.h"

#include "interfaces/PlayerTypes.h"

#include "datapack/OvDataPack.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <optional>

class OvProgramFileItem;
class OvTimeFileItem;
class OvTimeLineLayer;

class OvTimeLineFile : public QObject
{
    Q_OBJECT
public:
    enum Message { MsgTimeProperty = 1501 };

    OvTimeLineFile(OvProgramFileItem *file, OvTimeLineLayer *layer);
    ~OvTimeLineFile() override;

    OvProgramFileItem *file() const { return m_file; }
    OvTimeLineLayer *layer() const { return m_layer; }
    QString name() const;
    QImage thumbnail() const;
    // Where the file's time span starts and ends on the program, ms, as the
    // last time-property messages left them.
    qint64 startTime() const { return m_start; }
    qint64 endTime() const { return m_end; }

    // The file's play property as it stands (offset, play time, follow…).
    PLAY_PROPERTY playProperty() const;
    // A gesture step: the property on this station only, at once.
    void setPlayProperty(const PLAY_PROPERTY &property);
    // The end of a gesture: the final property with the follow field
    // cleared, as one undoable command that reaches the peers. Nothing when
    // no step was written since the last commit.
    void commitPlayProperty();
    // The gesture's edit (from, to, the follow field cleared) handed over
    // for a commit of many files at once; false when there is none.
    bool takeGestureEdit(OvTimeCellTimeCommand::Edit *edit);
    bool hasGestureEdit() const { return m_gestureStart.has_value(); }
    // A copy of the file's pack, as a paste takes it.
    OvDataPack bindData() const;

    // The node moved into another layer's map (the node stays the same).
    void setLayer(OvTimeLineLayer *layer) { m_layer = layer; }
    // Moves the placed file to that layer through the undoable command.
    void moveToLayer(OvTimeLineLayer *layer);

    OvTimeFileItem *cell() const { return m_cell; }
    void setCell(OvTimeFileItem *cell) { m_cell = cell; }

    // The key-frame view shown in the program row, when one is made; it is
    // deleted with the node.
    void setEffectView(QWidget *view);
    QWidget *effectView() const { return m_effectView; }

protected:
    void customEvent(QEvent *event) override;

private:
    void timePropertyDone(const QString &name, qint64 value);

    QPointer<OvProgramFileItem> m_file;
    OvTimeLineLayer *m_layer = nullptr;
    OvTimeFileItem *m_cell = nullptr;
    QPointer<QWidget> m_effectView;
    std::optional<PLAY_PROPERTY> m_gestureStart;
    qint64 m_start = 0;
    qint64 m_end = 0;
};
