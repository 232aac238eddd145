#pragma once
// The output senders a stage cut refreshes, as the output manager holds
// them: each output's NDI send, whose stored settings are applied again when
// its sender does not run with them (never started, failed, settings or
// name changed since), and the push streams of the output (kind 0) and of
// the real stage (kinds 1 and 2), each started again when it is on but does
// not run or failed, and otherwise fed its pictures anew.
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
