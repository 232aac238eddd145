#pragma once
// The two process-wide capture-device lists: video devices with the frame
// sizes each offers, and audio devices. A refresh rebuilds both from the
// enumerator (V4L2 and ALSA unless another is set); readers get copies, so
// a later refresh leaves a copy they hold alone. Main thread.
#include "process/OvCaptureDeviceRecords.h"

#include <QList>

#include <memory>

class OvCaptureDeviceEnumerator
{
public:
    struct Video
    {
        QString name;
        QString path;
        // The sizes as the device offers them, in enumeration order (a size
        // may come once per pixel format); none when they cannot be read.
        QList<VideoCaptureFormat> offered;
    };
    struct Audio
    {
        QString name;
        QString path;
    };

    virtual ~OvCaptureDeviceEnumerator() = default;
    virtual QList<Video> videoDevices() const;
    virtual QList<Audio> audioDevices() const;
};

// Null goes back to V4L2 and ALSA.
void setCaptureDeviceEnumerator(std::shared_ptr<OvCaptureDeviceEnumerator> enumerator);
// Empties both lists and fills them again; the number of audio devices.
int refreshCaptureDeviceLists();
QList<VideoCaptureDevice> captureDeviceList();
// A copy of the audio list without the devices whose names hold
// "Blackmagic" (a capture card's sound, reached with its picture); the
// list itself is left alone, so every caller gets the same answer.
QList<AudioCaptureDevice> audioCaptureDeviceList();
