#pragma once
// What the tester's tests share: a host that keeps the log as a list, and
// media of a recording target.
#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestProjectGuard.h"
#include "OvAutoTestRecordingTarget.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace AutoTestSupport {

class LogHost : public OvAutoTestHost
{
public:
    OvAutoTestRecordingTarget recording;
    mutable OvAutoTestProjectGuard guard;
    QStringList lines;
    QString folder;
    int intervalMs = 1000;
    bool tools = false;

    using OvAutoTestHost::appendLog;
    void appendLog(const QString &text) override { lines << text; }
    QString mediaFolder() const override { return folder; }
    int interval() const override { return intervalMs; }
    bool toolsTicked() const override { return tools; }
    OvAutoTestTarget &target() const override { return const_cast<OvAutoTestRecordingTarget &>(recording); }
    OvAutoTestProjectGuard &projectGuard() const override { return guard; }
};

inline QList<OvAutoTestMedia> mediaItems(int count, int type = 0x1, int inUseEvery = 0)
{
    QList<OvAutoTestMedia> items;
    for (int i = 0; i < count; ++i) {
        OvAutoTestMedia item;
        item.guid = QStringLiteral("{m%1}").arg(i);
        item.name = QStringLiteral("media%1").arg(i);
        item.path = QStringLiteral("/media/%1.mp4").arg(i);
        item.type = type;
        item.inUse = inUseEvery > 0 && i % inUseEvery == 0;
        items << item;
    }
    return items;
}

inline QList<OvAutoTestOutput> outputItems(int count, const QString &prefix)
{
    QList<OvAutoTestOutput> outputs;
    for (int i = 0; i < count; ++i) {
        OvAutoTestOutput output;
        output.guid = QStringLiteral("{%1%2}").arg(prefix).arg(i);
        output.info.guid = output.guid;
        outputs << output;
    }
    return outputs;
}

inline void makeFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }
}

inline QStringList guidsOf(const OvAutoTestRecordingTarget &target, const QString &call)
{
    QStringList guids;
    for (const auto &recorded : target.callsNamed(call))
        guids << recorded.args.value(0);
    return guids;
}

} // namespace AutoTestSupport
