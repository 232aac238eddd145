#include "remote/websocket/OvRemoteReportSink.h"

OvRemoteReportSink::OvRemoteReportSink(std::function<bool()> runs)
    : serverRuns(std::move(runs))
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
    if (serverRuns() && !id.isEmpty())
        output = id;
}

void OvRemoteReportSink::preeditPrePlanChanged(const QString &id)
{
    if (serverRuns() && !id.isEmpty())
        editing = id;
}

void OvRemoteReportSink::clearMarks()
{
    output.clear();
    editing.clear();
}
