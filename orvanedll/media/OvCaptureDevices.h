#pragma once
// The capture devices of the machine as the capture items reach them: video
// and audio devices, each with a friendly name (shown to the user) and a
// unique name (what the player core opens: the V4L2 node path, the ALSA
// device string). Its answers come from the process-wide capture-device
// lists (V4L2 and ALSA), refreshed when the library starts and by refresh;
// the video records carry the frame sizes each device offers. Tests may
// install other answers.
#include "process/CaptureCardInfo.h"
#include "process/OvCaptureDeviceRecords.h"
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>

struct OvCaptureDevice
{
    QString friendlyName;
    QString uniqueName;
};

class OvCaptureDevices : public OvInstalledSeam<OvCaptureDevices>
{
public:
    static OvCaptureDevices *instance() { return shared(); }

    virtual ~OvCaptureDevices();
    // Fresh copies on every call.
    virtual QList<OvCaptureDevice> videoDevices() const;
    virtual QList<OvCaptureDevice> audioDevices() const;
    // The lists' records: the video devices with their frame sizes, the
    // audio devices without a capture card's own sound.
    virtual QList<VideoCaptureDevice> videoCaptureDevices() const;
    virtual QList<AudioCaptureDevice> audioCaptureDevices() const;
    // The capture cards (none on this platform: no DeckLink driver) and the
    // format of the signal on the named card: rawFormat and modeCode are
    // set when a format was detected and left otherwise.
    virtual QList<CaptureCardInfo> captureCards() const;
    virtual void detectCardFormat(const QString &card, QString &rawFormat, std::int32_t &modeCode) const;
    // Reads the devices again (the lists are read once before the first
    // answer otherwise).
    virtual void refresh();
};
