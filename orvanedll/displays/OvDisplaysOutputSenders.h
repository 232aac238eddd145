#pragma once
// The output senders a stage cut refreshes, as the output manager holds
// them: each output's NDI send, whose stored settings are applied again when
// its sender does not run with them (never started, failed, settings or
// name changed since), and the output's push stream, started again when it
// is on but does not run or failed, and otherwise fed the output's pictures
// anew. The real stage's push streams are not built yet and are not listed.
#include "stage/OvStageOutputSenders.h"

class OvMonitorManager;

class OvDisplaysOutputSenders : public OvStageOutputSenders
{
public:
    explicit OvDisplaysOutputSenders(OvMonitorManager *manager) : m_manager(manager) {}

    QList<NdiSender> ndiSenders() const override;
    QList<PushStream> pushStreams() const override;

private:
    OvMonitorManager *m_manager;
};
