#pragma once
// Small system helpers: a capture device's own settings, bytes as hexadecimal
// text, and hidden desktops on which helper programs are started out of the
// operator's sight. They keep no state of their own beyond the open desktops.
#include "process/OvHiddenDesktop.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

using OvDesktopHandle = std::shared_ptr<OvHiddenDesktop>;

// Results of configureCaptureDevice.
enum OvCaptureConfigResult : qint32 {
    CaptureConfigShown = 0,
    CaptureConfigNoPages = -1,     // the device offers no settings of its own
    CaptureConfigNotFound = -2,
    CaptureConfigFailed = -3,
};

// Shows the capture driver's own settings for the named video capture device.
// The device is found by its name, else by its node path. Capture drivers on
// this system offer no settings pages, so a found device gives
// CaptureConfigNoPages; a missing one CaptureConfigNotFound.
qint32 configureCaptureDevice(const QString& deviceName, quintptr ownerWindow,
                              const QString& deviceFolder = QStringLiteral("/dev"));

// Each byte as two upper-case hexadecimal digits.
QByteArray toHexText(const QByteArray& bytes);
// The same, with the count of input bytes; always true.
bool toHexText(const QByteArray& bytes, QByteArray& hexText, int& count);

// Opens the hidden desktop of that name, making it when it is not open yet;
// the handle is null when neither works. The access word is accepted for the
// callers' sake; every handle has full access.
void openOrCreateDesktop(OvDesktopHandle& desktop, const QString& name, quint32 desiredAccess = 0);
void closeDesktop(OvDesktopHandle& desktop);

// Starts the program with its arguments on the desktop and lets it run on its
// own; true when it started.
bool startProcessOnDesktop(const OvDesktopHandle& desktop, const QString& program,
                           const QStringList& arguments);
