#pragma once
// The program's four logging categories and the display titles of log
// categories, levels and modules (the log file and the log panel use them).
#include <QLoggingCategory>
#include <QString>

// "Orvane": most log lines of the program (the foundation's lcOrvane).
const QLoggingCategory &orvaneCategory();
// "NetworkStatus": station network status.
const QLoggingCategory &networkStatusCategory();
// "SDNetWork": the station network.
const QLoggingCategory &sdNetWorkCategory();
// "Timing": measured durations of operations.
const QLoggingCategory &timingCategory();

// Log levels and the module numbers of the log manager.
namespace OvLogLevel {
enum Level { Debug = 1, Info = 2, Warning = 4, Error = 8 };
}
namespace OvLogModule {
enum Module {
    Global = 1,
    Project = 2,
    Media = 4,
    Preplan = 8,
    Program = 16,
    ProgramFile = 32,
    Canvas = 64,
    ScreenManagement = 128,
    MasterSlave = 256,
    MasterBackup = 512,
    Core = 2048,
    W6 = 4096,
};
}

// The titles of category names are the log panel's logCategoryTitle
// ("smalldialogs/OvLogRecord.h").
// "调试", "信息", "警告", "错误"; "全部" for any other value. Translated.
QString logLevelTitle(int level);
// "全局", "工程", ... "W6协控"; "全部" for any other value. Translated.
QString moduleTitle(int module);
