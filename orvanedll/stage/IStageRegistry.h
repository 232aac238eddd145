#pragma once
// The keeper of the system's stages, which the host implements and installs
// through OvStageManager::setImplementation: it makes the four fixed stages
// in time for a project, makes stages on request, finds them by id, keeps
// the current stage and deletes the stages it removes.
#include <QList>
#include <QString>

#include <functional>

class OvStageItem;

class IStageRegistry
{
public:
    virtual ~IStageRegistry() = default;
    // A project starts to open or to be made.
    virtual void prepareStages() = 0;
    // A project has been closed.
    virtual void releaseStages() = 0;
    virtual OvStageItem *createStage(const QString &id, const QString &name) = 0;
    virtual void removeStage(const QString &id) = 0;
    virtual void removeStage(OvStageItem *stage) = 0;
    virtual int invokeImplementation6(void *first, void *second, void *third) = 0;
    virtual OvStageItem *stage(const QString &id) = 0;
    // The stages the filter accepts; it runs once per stage.
    virtual QList<OvStageItem *> stages(const std::function<bool(OvStageItem *)> &filter) = 0;
    virtual void setCurrentStage(OvStageItem *stage) = 0;
    virtual OvStageItem *currentStage() = 0;
};
