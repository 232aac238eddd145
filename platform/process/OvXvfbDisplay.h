#pragma once
// A private X display (Xvfb) for programs that must never appear on the
// operator's screen. Xvfb picks a free display number itself; only holders of
// the display's cookie (written to an owner-only authority file) may connect.
#include <QProcess>
#include <QProcessEnvironment>
#include <QList>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class OvXvfbDisplay
{
public:
    OvXvfbDisplay();
    ~OvXvfbDisplay();
    OvXvfbDisplay(const OvXvfbDisplay&) = delete;
    OvXvfbDisplay& operator=(const OvXvfbDisplay&) = delete;

    // A busy machine can take many seconds to bring a server up (keyboard
    // maps are compiled at start), so the default wait is generous.
    bool start(int width = 1920, int height = 1080, int depth = 24, int timeoutMs = 30000);
    // One X screen of each size, numbered in order (a desktop of separate
    // monitors, each its own screen).
    bool start(const QList<QSize> &screens, int depth = 24, int timeoutMs = 30000);
    void stop();
    bool isRunning() const;

    QString displayName() const;      // ":<n>", empty while not running
    QString authorityFile() const;
    QString lastError() const;
    // This process's environment with DISPLAY and XAUTHORITY of the private display.
    QProcessEnvironment environment() const;

    static bool isAvailable();        // an Xvfb program is installed

private:
    bool writeAuthority();
    bool readDisplayNumber(int timeoutMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    QString m_display;
    QString m_error;
};
