#include "process/CaptureCards.h"

#include "process/DetectDeviceInFormat.h"

#include <QtEndian>

namespace {

std::shared_ptr<CaptureCardBackend> &installedBackend()
{
    static std::shared_ptr<CaptureCardBackend> backend;
    return backend;
}

// No DeckLink driver on this platform: the iterator cannot be made.
class NoDeckLinkBackend : public CaptureCardBackend
{
public:
    bool devices(QList<CaptureCardDevicePtr> *) const override { return false; }
};

const char *const inputConnectionNames[] = {"sdi", "hdmi", "optical_sdi", "component", "composite", "s_video"};
const char *const rawFormatNames[] = {"uyvy422", "yuv422p10", "argb", "bgra", "rgb10"};

QString frameRateText(const CaptureDisplayMode &mode)
{
    std::int64_t duration = 0, scale = 0;
    mode.frameRate(&duration, &scale);
    QString text = QString::number(duration ? scale / duration : 0);
    const std::uint32_t field = mode.fieldDominance();
    if (field == CaptureCard::fieldLowerFirst || field == CaptureCard::fieldUpperFirst)
        text += QLatin1Char('i');
    return text;
}

QSet<QString> inputConnections(CaptureCardDevice &device)
{
    QSet<QString> inputs;
    std::int64_t bits = 0;
    if (!device.attributeInt(CaptureCard::attributeInputConnections, &bits))
        return inputs;
    for (int i = 0; i < 6; ++i)
        if ((bits & (std::int64_t(1) << i)) == (std::int64_t(1) << i))
            inputs.insert(QLatin1String(inputConnectionNames[i]));
    return inputs;
}

bool readCard(const QByteArray &name, CaptureCardDevice &device, CaptureCardInfo *card)
{
    QList<CaptureDisplayModePtr> modes;
    if (!device.hasInput() || !device.displayModes(&modes) || modes.isEmpty())
        return false;
    card->name = QString::fromUtf8(name.left(1023));
    for (const CaptureDisplayModePtr &mode : modes) {
        if (!mode)
            continue;
        const CaptureModeInfo info{QStringLiteral("%1*%2").arg(mode->width()).arg(mode->height()), frameRateText(*mode),
                                   reversedCode(mode->displayMode())};
        card->frameRates.insert(info.frameRate);
        card->resolutions.insert(info.resolution);
        card->modes.append(info);
    }
    card->videoInputs = inputConnections(device);
    if (card->videoInputs.isEmpty())
        return false;
    for (const char *format : rawFormatNames)
        card->rawFormats.insert(QLatin1String(format));
    return true;
}

bool detectFormatOnDevice(CaptureCardDevice &device, DetectDeviceInFormat::Result *result)
{
    std::int64_t busy = 0;
    if (device.statusInt(CaptureCard::statusBusy, &busy) && busy != 0)
        return false;
    auto *detector = new DetectDeviceInFormat;
    const bool ran = detector->runFormatDetection(device, result);
    detector->Release();
    return ran && result->mode;
}

} // namespace

void setCaptureCardBackend(std::shared_ptr<CaptureCardBackend> backend)
{
    installedBackend() = std::move(backend);
}

const CaptureCardBackend &captureCardBackend()
{
    static const NoDeckLinkBackend none;
    if (installedBackend())
        return *installedBackend();
    return none;
}

const CaptureModeInfo *CaptureCardInfo::modeByCode(std::int32_t code) const
{
    for (const CaptureModeInfo &mode : modes)
        if (mode.modeCode == code)
            return &mode;
    return nullptr;
}

bool listDeckLinkDevices(QList<std::pair<QByteArray, CaptureCardDevicePtr>> *devices)
{
    devices->clear();
    QList<CaptureCardDevicePtr> found;
    if (!captureCardBackend().devices(&found))
        return false;
    for (const CaptureCardDevicePtr &device : found) {
        QByteArray name;
        if (!device || !device->displayName(&name)) {
            devices->clear();
            return false;
        }
        if (device->hasInput())
            devices->append({name, device});
    }
    return true;
}

void listCaptureCards(QList<CaptureCardInfo> &cards)
{
    QList<std::pair<QByteArray, CaptureCardDevicePtr>> devices;
    listDeckLinkDevices(&devices);
    for (const auto &[name, device] : devices) {
        CaptureCardInfo card;
        if (readCard(name, *device, &card))
            cards.append(card);
    }
}

void detectInputFormat(const QString &name, QString &rawFormat, std::int32_t &modeCode)
{
    QList<std::pair<QByteArray, CaptureCardDevicePtr>> devices;
    listDeckLinkDevices(&devices);
    const QByteArray wanted = name.toUtf8();
    for (const auto &[deviceName, device] : devices) {
        if (deviceName != wanted)
            continue;
        DetectDeviceInFormat::Result result;
        if (!detectFormatOnDevice(*device, &result))
            continue;
        modeCode = reversedCode(result.mode->displayMode());
        rawFormat = result.pixelFormat == CaptureCard::pixelYuv8 ? QStringLiteral("uyvy422") : QStringLiteral("bgra");
    }
}

QString fourccText(std::uint32_t code)
{
    QByteArray text;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char((code >> shift) & 0xFF);
        if (c == 0)
            break;
        text.append(c);
    }
    return QString::fromLatin1(text);
}

std::int32_t reversedCode(std::uint32_t code)
{
    return std::int32_t(qbswap(code));
}
