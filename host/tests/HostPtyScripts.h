#pragma once
// The python3 pieces that scene scripts playing serial hardware share: a
// socat pty pair whose far end the script holds raw, and reading that end
// for a while (or until some bytes came). The scripts name the pairs' folder
// LINKS; writePtyScript puts the real folder in.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace HostPtyScripts {

inline const char *ptyHelpers()
{
    return R"(
import os, select, subprocess, sys, time, tty
def pair(near, far):
    socat = subprocess.Popen(['socat', 'pty,raw,echo=0,link=' + near, 'pty,raw,echo=0,link=' + far],
                             stderr=subprocess.DEVNULL)
    end = time.time() + 5
    while not (os.path.exists(near) and os.path.exists(far)) and time.time() < end:
        time.sleep(0.01)
    fd = os.open(far, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    return socat, fd
def read_for(fd, wait, until=None):
    got = b''
    end = time.time() + wait
    while time.time() < end and (until is None or until not in got):
        ready = select.select([fd], [], [], 0.02)[0]
        if ready:
            try:
                got += os.read(fd, 4096)
            except OSError:
                break
    return got
)";
}

// The helpers and the body in `home`, the pairs made in `ports`; its path.
inline QString writePtyScript(const QTemporaryDir &home, const QTemporaryDir &ports, const QString &name,
                              const QByteArray &body)
{
    const QString path = home.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(QByteArray(ptyHelpers()) + body).replace("LINKS", QFile::encodeName(ports.path())));
    return path;
}

} // namespace HostPtyScripts
