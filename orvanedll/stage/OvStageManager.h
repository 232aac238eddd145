#pragma once
// The process-wide place where stages are made, found, listed and removed,
// and where the current stage is kept. It holds no stages itself: every
// operation goes to the installed registry (the host's), and until one is
// installed answers null, 0 or nothing. Reached through provider slot 14.
//
// Installing a registry also makes the manager the programs' way to the
// stages (OvStages) and names the real stage's programs to the office page
// keys. Until the project manager calls prepareStages and releaseStages
// itself, the manager follows the project messages it would follow (a
// project starts to open or to be made; a project was closed). Main thread
// only.
#include "stage/IStageRegistry.h"

#include "programs/OvStages.h"
#include "singleton/Instance.h"

#include <QObject>
#include <QSharedPointer>

class OvStageManager : public QObject, public OvStages, public Instance<OvStageManager>
{
public:
    bool deleteAtRelease = true;

    static OvStageManager *instance() { return Instance<OvStageManager>::instance(); }

    OvStageManager();
    ~OvStageManager() override;

    virtual void setImplementation(QSharedPointer<IStageRegistry> implementation);
    virtual void prepareStages();
    virtual void releaseStages();
    virtual OvStageItem *createStage(const QString &id, const QString &name);
    virtual void removeStage(const QString &id);
    virtual void removeStage(OvStageItem *stage);
    virtual int invokeImplementation6(void *first, void *second, void *third);
    OvStageItem *stage(const QString &id) const override;
    virtual QList<OvStageItem *> stages(const std::function<bool(OvStageItem *)> &filter);
    virtual void setCurrentStage(OvStageItem *stage);
    virtual OvStageItem *currentStage();
    // The program of the current stage's current canvas.
    OvProgramItem *currentCanvasProgram() const override;
    // Makes the canvas the stage's current one (announced as 2113).
    void showCanvas(OvStageItem *stage, OvCanvasItem *canvas) const override;

protected:
    void customEvent(QEvent *event) override;

    // Sent with the stage as value once it is made, and before it goes.
    enum StageMessage { MsgStageCreated = 2101, MsgStageRemoved = 2102 };

private:
    void announceStages(const QList<OvStageItem *> &before, bool removed);

    enum ProjectMessage { MsgProjectOpening = 1151, MsgProjectCreating = 1153, MsgProjectClosed = 1160 };

    QSharedPointer<IStageRegistry> m_implementation;
};
