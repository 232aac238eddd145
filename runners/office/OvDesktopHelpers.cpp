#include "office/OvDesktopHelpers.h"

#include "officeauto/OvPrivateOffice.h"

#include <QFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <elf.h>
#include <unistd.h>

QString currentDesktop() { return qEnvironmentVariable("OV_RUNNER_SLOT"); }

QString desktopName(const QString &desktop)
{
    Q_UNUSED(desktop);
    const QByteArray name = qgetenv("DISPLAY");
    return name.size() >= 128 ? QString() : QString::fromLocal8Bit(name);
}

bool isProcess64Bit(qint64 pid)
{
    QFile program(QStringLiteral("/proc/%1/exe").arg(pid));
    if (pid <= 0 || !program.open(QIODevice::ReadOnly))
        return false;
    const QByteArray ident = program.read(EI_NIDENT);
    return ident.size() == EI_NIDENT && ident.startsWith(ELFMAG) && ident[EI_CLASS] == ELFCLASS64;
}

qint64 windowProcess(Win32APIHelper::HWND window)
{
    Display *x = Win32APIHelper::display();
    if (!x || !window)
        return 0;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &actualType,
                           &format, &count, &after, &data) != Success || !data)
        return 0;
    const qint64 pid = count == 1 && format == 32 ? qint64(*reinterpret_cast<unsigned long *>(data)) : 0;
    XFree(data);
    return pid;
}

bool endWindowProcess(Win32APIHelper::HWND window)
{
    const qint64 started = OvPrivateOffice::startedPid();
    const qint64 owner = windowProcess(window);
    if (started <= 0 || owner <= 0)
        return false;
    if (owner != started && getpgid(pid_t(owner)) != pid_t(started))
        return false;
    OvPrivateOffice::endStarted();
    return true;
}
