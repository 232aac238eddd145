#pragma once
// Adds a screen (a region of the outputs) from its record.
#include "commands/MonitorCommand.h"

#include "shell/st_MonitorInfoStru.h"

namespace CmdImpl::Monitor {

class AddScreen : public MonitorCommand
{
public:
    AddScreen(const QString &guid, const st_MonitorInfoStru &record);
    explicit AddScreen(const OvDataPack &pack);
    // The command its pack would build: the pack is written from the
    // record, and the record kept as the pack reads back.
    static std::shared_ptr<AddScreen> asFromPack(const QString &guid, const st_MonitorInfoStru &record);
    // The same keeping the record handed over instead of a copy.
    static std::shared_ptr<AddScreen> asFromPack(const QString &guid, st_MonitorInfoStru &&record);
    void redo() override;
    int type() const override { return AddScreenId; }
    std::any getResult() const override { return m_created; }
    const st_MonitorInfoStru &record() const { return *m_record; }

private:
    struct ReadBack {};

public:
    // For asFromPack alone (the tag cannot be named elsewhere); public so
    // that the command and its count share one allocation.
    AddScreen(const QString &guid, std::unique_ptr<st_MonitorInfoStru> record, ReadBack);

private:
    void writeDeferredArgs() override;

    QString m_guid;
    std::unique_ptr<st_MonitorInfoStru> m_record;
    // The record as given, until its pack is written from it.
    std::unique_ptr<st_MonitorInfoStru> m_unwritten;
    OvMonitorItem *m_created = nullptr;
};

} // namespace CmdImpl::Monitor
