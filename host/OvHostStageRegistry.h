#pragma once
// The host's keeper of stages, installed into the library's stage manager:
// it makes the four fixed stages (real output, pre-edit, W6 real, W6
// preview) when stages are prepared and keeps them until it goes, makes the
// stages editors ask for, finds them by id, keeps the current stage and
// deletes the stages it removes.
//
// The host links nothing of the library: stages are made through the maker
// it is given (the library's exported maker), kept under the id they were
// made with, and deleted as the objects they are; the registry calls none
// of their operations. Main thread only.
#include "stage/IStageRegistry.h"

#include <QList>
#include <QString>

#include <functional>

class OvHostStageRegistry : public IStageRegistry
{
public:
    using StageMaker = std::function<OvStageItem *(const QString &id, const QString &name)>;

    explicit OvHostStageRegistry(StageMaker maker);
    ~OvHostStageRegistry() override;

    void prepareStages() override;
    void releaseStages() override;
    OvStageItem *createStage(const QString &id, const QString &name) override;
    void removeStage(const QString &id) override;
    void removeStage(OvStageItem *stage) override;
    int invokeImplementation6(void *, void *, void *) override { return 0; }
    OvStageItem *stage(const QString &id) override;
    QList<OvStageItem *> stages(const std::function<bool(OvStageItem *)> &filter) override;
    void setCurrentStage(OvStageItem *stage) override;
    OvStageItem *currentStage() override { return m_current; }

private:
    struct Kept
    {
        QString id;
        OvStageItem *stage;
    };
    static void destroy(OvStageItem *stage);

    StageMaker m_maker;
    QList<Kept> m_stages;
    OvStageItem *m_current = nullptr;
};
