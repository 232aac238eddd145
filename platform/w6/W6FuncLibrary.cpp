#include "w6/W6FuncLibrary.h"

#include <QCoreApplication>
#include <QLibrary>

QString W6FuncLibrary::libraryPath()
{
    const QString named = qEnvironmentVariable("OV_W6_LIBRARY");
    if (!named.isEmpty())
        return named;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libW6FuncDll.so");
}

IW6Func *W6FuncLibrary::createDevice(QString *why)
{
    const QString unavailable = QStringLiteral("W6 device library not available");
    // The library stays loaded: the device's code lives in it.
    auto *library = new QLibrary(libraryPath());
    if (!library->load()) {
        *why = unavailable;
        delete library;
        return nullptr;
    }
    auto create = reinterpret_cast<CreateW6FuncFn>(library->resolve("CreateW6Func"));
    IW6Func *device = create ? create() : nullptr;
    if (!device)
        *why = unavailable + QStringLiteral(" (") + library->fileName() + QStringLiteral(" made no device)");
    return device;
}
