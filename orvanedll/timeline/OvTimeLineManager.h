#pragma once
// The root of the time-line model: one canvas node per stage, keyed by the
// stage's name, of which one (the current stage's) shows its list. Nodes are
// made and dropped only in answer to the bus messages of the stages and the
// program model; the model never changes the programs itself.
//
// Made by the time-line panel; it also takes the stages (and their programs)
// that already exist when it is made, so a panel made after the stages shows
// them all the same. Main thread only.
#include "singleton/CreateInstance.h"

#include <QMap>
#include <QObject>

class OvStageItem;
class OvTimeLineCanvas;

class OvTimeLineManager : public QObject, public CreateInstance<OvTimeLineManager>
{
    Q_OBJECT
public:
    enum Message { MsgStageCreated = 2101, MsgStageRemoved = 2102, MsgCurrentStage = 2106 };

    explicit OvTimeLineManager(QObject *parent = nullptr);
    ~OvTimeLineManager() override;

    QMap<QString, OvTimeLineCanvas *> canvases() const { return m_canvases; }
    OvTimeLineCanvas *canvas(const QString &stageName) const { return m_canvases.value(stageName); }
    OvTimeLineCanvas *canvasOf(const OvStageItem *stage) const;
    OvTimeLineCanvas *current() const { return m_current; }

public slots:
    void addCanvasDone(OvStageItem *item);
    void setCurrentCanvas(OvTimeLineCanvas *item);

protected:
    void customEvent(QEvent *event) override;

private:
    void removeCanvasDone(OvStageItem *item);
    void followCurrentStage();
    void takeExistingStages();

    QMap<QString, OvTimeLineCanvas *> m_canvases;
    OvTimeLineCanvas *m_current = nullptr;
};
