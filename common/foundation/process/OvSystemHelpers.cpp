#include "process/OvSystemHelpers.h"

#include "process/OvProcessLauncher.h"
#include "process/OvProcessLogging.h"
#include "process/OvV4l2Devices.h"

qint32 configureCaptureDevice(const QString& deviceName, quintptr ownerWindow, const QString& deviceFolder)
{
    Q_UNUSED(ownerWindow)
    OvCaptureDeviceInfo device;
    if (deviceName.isEmpty() || !OvV4l2Devices::find(deviceName, &device, deviceFolder))
        return CaptureConfigNotFound;
    return CaptureConfigNoPages;
}

QByteArray toHexText(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

bool toHexText(const QByteArray& bytes, QByteArray& hexText, int& count)
{
    count = bytes.size();
    if (!bytes.isEmpty())
        hexText = toHexText(bytes);
    return true;
}

void openOrCreateDesktop(OvDesktopHandle& desktop, const QString& name, quint32 desiredAccess)
{
    Q_UNUSED(desiredAccess)
    desktop = name.isEmpty() ? nullptr : OvHiddenDesktop::openOrCreate(name);
}

void closeDesktop(OvDesktopHandle& desktop)
{
    desktop.reset();
}

bool startProcessOnDesktop(const OvDesktopHandle& desktop, const QString& program, const QStringList& arguments)
{
    if (!desktop || desktop->displayName().isEmpty())
        return false;
    OvLaunchOptions options;
    options.environment = desktop->environment();
    QString error;
    if (!OvProcessLauncher::startDetached(program, arguments, options, nullptr, &error)) {
        qCDebug(lcOvProcess).noquote() << "start on desktop" << desktop->name() << "failed:" << error;
        return false;
    }
    return true;
}
