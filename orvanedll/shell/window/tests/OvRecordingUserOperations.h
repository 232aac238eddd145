#pragma once
// A user-operation facade for window tests: records every call as one text
// line ("openProject /a.y4", "requestQuit 1") and does nothing else.
// Installing is scoped: the built-in facade comes back when it is destroyed.
#include "shell/OvUserOperations.h"

#include <QStringList>

class OvRecordingUserOperations : public OvUserOperations
{
public:
    OvRecordingUserOperations() { install(this); }
    ~OvRecordingUserOperations() override { install(nullptr); }

    void openProject(const QString &file) override { record(QStringLiteral("openProject ") + file); }
    void createProject(const QString &mainFile, const QString &templateName) override
    {
        record(QStringLiteral("createProject %1|%2").arg(mainFile, templateName));
    }
    void requestQuit(bool deferred) override { record(QStringLiteral("requestQuit %1").arg(int(deferred))); }
    void toggleLock(bool lock) override { record(QStringLiteral("toggleLock %1").arg(int(lock))); }
    void applySysSetting(const QVariantMap &settings) override
    {
        QStringList pairs;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value().toString();
        record(QStringLiteral("applySysSetting ") + pairs.join(QLatin1Char(',')));
    }
    void setWorkMode(int mode, bool flag) override
    {
        record(QStringLiteral("setWorkMode %1 %2").arg(mode).arg(int(flag)));
    }
    void pauseAllStages(bool realMode) override { record(QStringLiteral("pauseAllStages %1").arg(int(realMode))); }

    QStringList calls;

private:
    void record(const QString &call) { calls << call; }
};
