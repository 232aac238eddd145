#pragma once
// A user-operation facade for tests that records the pre-plan openings it
// is asked for ("<pre-plan> <stage> <open type> <station flag>") and the
// stages it is asked to play ("<stage> <start time>") while it is
// installed, and does nothing else.
#include "shell/OvUserOperations.h"

#include <QStringList>

class OvOpeningFacade : public OvUserOperations
{
public:
    OvOpeningFacade() { install(this); }
    ~OvOpeningFacade() override { install(nullptr); }
    void openPreplan(const QString &prePlan, const QString &stage, int fade, int stationFlag) override
    {
        calls << QStringLiteral("%1 %2 %3 %4").arg(prePlan, stage).arg(fade).arg(stationFlag);
    }
    void playStageFrom(const QString &stage, qint64 startTime) override
    {
        plays << QStringLiteral("%1 %2").arg(stage).arg(startTime);
    }
    QStringList calls;
    QStringList plays;
};
