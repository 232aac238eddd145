#include "shell/OvLogCategories.h"

#include "logging/OvLogging.h"

#include <QCoreApplication>

const QLoggingCategory &orvaneCategory()
{
    return lcOrvane();
}

const QLoggingCategory &networkStatusCategory()
{
    static const QLoggingCategory category("NetworkStatus");
    return category;
}

const QLoggingCategory &sdNetWorkCategory()
{
    static const QLoggingCategory category("SDNetWork");
    return category;
}

const QLoggingCategory &timingCategory()
{
    static const QLoggingCategory category("Timing");
    return category;
}

QString logLevelTitle(int level)
{
    switch (level) {
    case OvLogLevel::Debug: return QCoreApplication::translate("OvLogMsgManage", "调试");
    case OvLogLevel::Info: return QCoreApplication::translate("OvLogMsgManage", "信息");
    case OvLogLevel::Warning: return QCoreApplication::translate("OvLogMsgManage", "警告");
    case OvLogLevel::Error: return QCoreApplication::translate("OvLogMsgManage", "错误");
    default: return QCoreApplication::translate("OvLogMsgManage", "全部");
    }
}

QString moduleTitle(int module)
{
    switch (module) {
    case OvLogModule::Global: return QCoreApplication::translate("OvLogMsgManage", "全局");
    case OvLogModule::Project: return QCoreApplication::translate("OvLogMsgManage", "工程");
    case OvLogModule::Media: return QCoreApplication::translate("OvLogMsgManage", "媒体");
    case OvLogModule::Preplan: return QCoreApplication::translate("OvLogMsgManage", "预案");
    case OvLogModule::Program: return QCoreApplication::translate("OvLogMsgManage", "节目");
    case OvLogModule::ProgramFile: return QCoreApplication::translate("OvLogMsgManage", "节目文件");
    case OvLogModule::Canvas: return QCoreApplication::translate("OvLogMsgManage", "画布");
    case OvLogModule::ScreenManagement: return QCoreApplication::translate("OvLogMsgManage", "屏幕管理");
    case OvLogModule::MasterSlave: return QCoreApplication::translate("OvLogMsgManage", "主从");
    case OvLogModule::MasterBackup: return QCoreApplication::translate("OvLogMsgManage", "主备");
    case OvLogModule::Core: return QCoreApplication::translate("OvLogMsgManage", "内核");
    case OvLogModule::W6: return QCoreApplication::translate("OvLogMsgManage", "W6协控");
    default: return QCoreApplication::translate("OvLogMsgManage", "全部");
    }
}
