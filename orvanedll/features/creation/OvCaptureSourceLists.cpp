#include "features/creation/OvCaptureSourceLists.h"

#include "media/OvCaptureDevices.h"

#include "process/OvSystemHelpers.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <algorithm>

OvCaptureSourceLists::~OvCaptureSourceLists() = default;

void OvCaptureSourceLists::refresh()
{
    OvCaptureDevices::instance()->refresh();
}

QList<CaptureLists::VideoDevice> OvCaptureSourceLists::videoDevices() const
{
    // The device lists keep each device's frame sizes widest first, as the
    // page offers them; a device the records do not hold offers none.
    QHash<QString, QList<CaptureLists::VideoMode>> sizes;
    for (const VideoCaptureDevice &record : OvCaptureDevices::instance()->videoCaptureDevices()) {
        QList<CaptureLists::VideoMode> &modes = sizes[record.displayName];
        const int count = std::min<int>(record.formatCount, CaptureLists::maxModes);
        for (int i = 0; i < count; ++i) {
            const VideoCaptureFormat &format = record.formats[size_t(i)];
            modes.append({format.width, format.height, format.averageTimePerFrame});
        }
    }
    QList<CaptureLists::VideoDevice> devices;
    for (const OvCaptureDevice &device : OvCaptureDevices::instance()->videoDevices())
        devices.append({device.friendlyName, device.uniqueName, sizes.value(device.uniqueName)});
    return devices;
}

QList<CaptureLists::AudioDevice> OvCaptureSourceLists::audioDevices() const
{
    QList<CaptureLists::AudioDevice> devices;
    for (const OvCaptureDevice &device : OvCaptureDevices::instance()->audioDevices())
        devices.append({int(devices.size()), device.friendlyName, device.uniqueName});
    return devices;
}

namespace {
QStringList sortedTexts(const QSet<QString> &texts)
{
    QStringList sorted(texts.cbegin(), texts.cend());
    sorted.sort();
    return sorted;
}
} // namespace

QList<CaptureLists::Card> OvCaptureSourceLists::cards() const
{
    // The capture cards the device lists found (none where no card driver
    // exists), with their display modes.
    QList<CaptureLists::Card> cards;
    for (const CaptureCardInfo &info : OvCaptureDevices::instance()->captureCards()) {
        CaptureLists::Card card;
        card.name = info.name;
        card.inputs = sortedTexts(info.videoInputs);
        card.pixelFormats = sortedTexts(info.rawFormats);
        card.resolutions = sortedTexts(info.resolutions);
        card.frameRates = sortedTexts(info.frameRates);
        for (const CaptureModeInfo &mode : info.modes)
            card.modes.append({mode.resolution, mode.frameRate, mode.modeCode});
        cards.append(card);
    }
    return cards;
}

void OvCaptureSourceLists::detectCardFormat(const QString &card, QString &rawFormat, qint32 &modeCode) const
{
    std::int32_t code = modeCode;
    OvCaptureDevices::instance()->detectCardFormat(card, rawFormat, code);
    modeCode = code;
}

qint32 OvCaptureSourceLists::configureDevice(const QString &name, QWidget *owner) const
{
    // The pages would be owned by the dialog's window, when it has one.
    const quintptr window = owner ? quintptr(owner->window()->internalWinId()) : 0;
    return configureCaptureDevice(name, window);
}

QString CaptureLists::fourccText(quint32 code)
{
    QString text;
    for (int shift = 0; shift < 32; shift += 8) {
        const char byte = char((code >> shift) & 0xff);
        if (byte == 0)
            break;
        text += QLatin1Char(byte);
    }
    return text;
}
