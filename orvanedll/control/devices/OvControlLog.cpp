#include "control/devices/OvControlLog.h"

#include "shell/OvLogMsgManage.h"

void OvControlLog::line(const QString &text)
{
    if (OvLogMsgManage *log = OvLogMsgManage::instance())
        log->info(source, text);
}
