#pragma once
// The host programs' save of the open project: through the user-operation
// facade, as the operator's save runs, waiting (turning the events) for its
// answer. Main thread only.
#include "shell/OvHostCommandWait.h"
#include "shell/OvUserOperations.h"

// "saved", or "not saved" when the facade said so or gave no answer in time.
inline QString saveProjectForHost(int timeoutMs = 30000)
{
    bool answered = false;
    bool saved = false;
    OvUserOperations::shared()->saveProject([&](bool written) {
        answered = true;
        saved = written;
    });
    waitForHostState([&answered] { return answered; }, timeoutMs);
    return saved ? QStringLiteral("saved") : QStringLiteral("not saved");
}
