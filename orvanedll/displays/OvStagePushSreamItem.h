#pragma once
// The push stream of the real stage, which the push-stream dialog sets: the
// stage's perform window when it has one, else every real-stage canvas that
// shows a program, each over the whole picture in stage order. It pushes
// pictures alone, and only while a project is open. Applying unchanged
// settings while it streams, or a canvas coming or going, takes the
// pictures anew without a restart.
#include "displays/OvPushSreamItem.h"

class OvStageItem;

class OvStagePushSreamItem : public OvPushSreamItem
{
public:
    enum Message { CanvasInserted = 2104, CanvasRemoved = 2105 };

    explicit OvStagePushSreamItem(QObject *parent = nullptr);

    // The stage pictured (the real stage until set), looked up by its GUID
    // each time.
    OvStageItem *stage() const;
    QString stageId() const { return m_stageId; }
    void setStageId(const QString &id) { m_stageId = id; }
    State startPush(bool inputsOnly) override;

protected:
    void customEvent(QEvent *event) override;

private:
    QString m_stageId;
};
