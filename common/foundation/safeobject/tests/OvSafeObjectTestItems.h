#pragma once
// Small safe objects for the tests: two unrelated kinds, and one that leaves
// the registry first in its own destructor so readers never see it half gone.
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QString>

struct TestProgram : OvSafeObject
{
    explicit TestProgram(const QString &guid = createGuid()) { setSafeId(guid); }
    QString name = QStringLiteral("program");
};

struct TestStage : OvSafeObject
{
    explicit TestStage(const QString &guid = createGuid()) { setSafeId(guid); }
};

struct GuardedItem : OvSafeObject
{
    explicit GuardedItem(const QString &guid = createGuid()) { setSafeId(guid); }
    ~GuardedItem() override
    {
        invalidate(this);
        name.clear();
    }
    QString name = QStringLiteral("intact");
};
