#include "remote/websocket/OvRemoteReportSink.h"

#include "remote/websocket/OvRemoteNotifier.h"

#include "programs/OvProgramFileItem.h"

#include "msgbus/OvMsgEngine.h"

#include <QStringList>

OvRemoteReportSink::OvRemoteReportSink(std::function<bool()> runs, Notify notifyClient, QObject *receiver)
    : serverRuns(std::move(runs))
    , notify(std::move(notifyClient))
    , service(receiver)
{
    OvRemoteCueReport::install(this);
    OvWebPageReport::install(this);
    OvRemoteFileReport::install(this);
}

OvRemoteReportSink::~OvRemoteReportSink()
{
    OvRemoteCueReport::install(nullptr);
    OvWebPageReport::install(nullptr);
    OvRemoteFileReport::install(nullptr);
}

void OvRemoteReportSink::outputPrePlanChanged(const QString &id)
{
    if (!serverRuns() || id.isEmpty())
        return;
    output = id;
    sendPreplanUsingMark();
}

void OvRemoteReportSink::preeditPrePlanChanged(const QString &id)
{
    if (!serverRuns() || id.isEmpty())
        return;
    editing = id;
    sendPreplanUsingMark();
}

void OvRemoteReportSink::sendPreplanUsingMark()
{
    if (notify)
        notify(OvRemoteNotifier::prePlanUsingMark(output, editing));
}

void OvRemoteReportSink::webPageLoaded(const QString &itemId, const QString &url)
{
    if (notify)
        notify(OvRemoteNotifier::browserUrl(itemId, url));
}

// By GUID: a file may be gone when the posted message arrives.
void OvRemoteReportSink::filesMoved(const QList<OvProgramFileItem *> &files)
{
    if (!service)
        return;
    QStringList guids;
    for (OvProgramFileItem *file : files)
        if (file)
            guids.append(file->guid());
    OvMsgEngine::instance()->sendMessageTo(MsgFilesMoved, guids, service, true);
}

void OvRemoteReportSink::clearMarks()
{
    output.clear();
    editing.clear();
}
