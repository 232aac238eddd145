#pragma once
// The output senders a stage cut refreshes, as the output manager holds
// them: each output's NDI send, whose stored settings are applied again when
// its sender does not run with them (never started, failed, settings or
// name changed since). Push streams are not listed: their senders come with
// the streaming area, and until then their settings are only stored.
#include "stage/OvStageOutputSenders.h"

class OvMonitorManager;

class OvDisplaysOutputSenders : public OvStageOutputSenders
{
public:
    explicit OvDisplaysOutputSenders(OvMonitorManager *manager) : m_manager(manager) {}

    QList<NdiSender> ndiSenders() const override;

private:
    OvMonitorManager *m_manager;
};
