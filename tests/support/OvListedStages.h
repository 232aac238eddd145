#pragma once
// A stage registry for tests that holds the stages it is given (not owned)
// and one of them as the current stage; nothing is made or removed.
#include "stage/IStageRegistry.h"
#include "stage/OvStageItem.h"

#include <QList>

class OvListedStages : public IStageRegistry
{
public:
    void prepareStages() override {}
    void releaseStages() override {}
    OvStageItem *createStage(const QString &, const QString &) override { return nullptr; }
    void removeStage(const QString &) override {}
    void removeStage(OvStageItem *) override {}
    int invokeImplementation6(void *, void *, void *) override { return 0; }
    OvStageItem *stage(const QString &id) override
    {
        for (OvStageItem *held : listed)
            if (held->safeId() == id)
                return held;
        return nullptr;
    }
    QList<OvStageItem *> stages(const std::function<bool(OvStageItem *)> &filter) override
    {
        QList<OvStageItem *> found;
        for (OvStageItem *held : listed)
            if (!filter || filter(held))
                found.append(held);
        return found;
    }
    void setCurrentStage(OvStageItem *stage) override { current = stage; }
    OvStageItem *currentStage() override { return current; }

    QList<OvStageItem *> listed;
    OvStageItem *current = nullptr;
};
