#pragma once
// The capture sources the capture device dialog offers, as it reads them:
// video capture devices with their formats, sound capture devices and
// capture cards with their inputs and display modes, plus a card's signal
// detection and a device's own settings pages. The device-linkage area
// installs its lists here; until then the video and sound devices come from
// the capture items' device lists (without formats), no capture card is
// present (no DeckLink driver exists on this system) and no device offers
// settings pages. Main thread only.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace CaptureLists {

// One video format: a frame interval in 100-ns units.
struct VideoMode
{
    int width = 0;
    int height = 0;
    qint32 frameInterval = 1;
};

struct VideoDevice
{
    QString friendlyName;
    QString displayName; // the device's id: what the capture input opens
    // Widest first, then highest; at most maxModes.
    QList<VideoMode> modes;
};

struct AudioDevice
{
    int index = 0;
    QString friendlyName;
    QString displayName;
};

struct CardMode
{
    QString resolution; // "width*height"
    QString frameRate;  // whole frames a second, "i" after it for fields
    qint32 modeCode = 0;
};

// The sets are kept as distinct texts in the card's order.
struct Card
{
    QString name;
    QStringList inputs;
    QStringList pixelFormats;
    QStringList resolutions;
    QStringList frameRates;
    QList<CardMode> modes;
};

constexpr int maxModes = 100;

// The four bytes of a mode code, lowest first, up to the first zero byte.
QString fourccText(quint32 code);

} // namespace CaptureLists

class OvCaptureSourceLists : public OvInstalledSeam<OvCaptureSourceLists>
{
public:
    static OvCaptureSourceLists *instance() { return shared(); }

    virtual ~OvCaptureSourceLists();
    // Lists the devices again (the add entry asks before the dialog opens).
    virtual void refresh();
    virtual QList<CaptureLists::VideoDevice> videoDevices() const;
    virtual QList<CaptureLists::AudioDevice> audioDevices() const;
    virtual QList<CaptureLists::Card> cards() const;
    // For the card of that name: the detected mode code and colour text
    // ("uyvy422" for 8-bit YUV, else "bgra"); both stay as given when no
    // card has the name.
    virtual void detectCardFormat(const QString &card, QString &colour, qint32 &modeCode) const;
    // Shows the device's own settings pages; 0 when they were shown.
    virtual qint32 configureDevice(const QString &name, QWidget *owner) const;
};
