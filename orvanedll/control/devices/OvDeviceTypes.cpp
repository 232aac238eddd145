#include "control/devices/OvDeviceTypes.h"

#include <QCoreApplication>

namespace COM {

QString typeName(int type)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("OvComDevManager", "未知"),
        QT_TRANSLATE_NOOP("OvComDevManager", "W2"),
        QT_TRANSLATE_NOOP("OvComDevManager", "视频控台(L3)"),
        QT_TRANSLATE_NOOP("OvComDevManager", "视频控台(WD500)"),
        QT_TRANSLATE_NOOP("OvComDevManager", "视频控台(J7)"),
        QT_TRANSLATE_NOOP("OvComDevManager", "视频控台(J4)"),
        QT_TRANSLATE_NOOP("OvComDevManager", "拼接器"),
        QT_TRANSLATE_NOOP("OvComDevManager", "显示面板"),
        QT_TRANSLATE_NOOP("OvComDevManager", "万能中控"),
    };
    if (type < 0 || type >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QCoreApplication::translate("OvComDevManager", names[type]);
}

void registerDeviceTypes()
{
    qRegisterMetaType<COM::OvDeviceType>("COM::OvDeviceType");
    qRegisterMetaType<COM::DeviceState>("COM::DeviceState");
}

} // namespace COM
