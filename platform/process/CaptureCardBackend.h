#pragma once
// Capture cards as their driver's API shows them (the DeckLink interfaces):
// a device iterator, and on each device its name, its capture input with
// display modes and a callback for format notices, its attributes and its
// status. The product's backend finds no card: no DeckLink driver exists
// on this platform. Tests drive the listing and detection with a fake.
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>

namespace CaptureCard {
constexpr std::uint32_t fourcc(const char (&code)[5])
{
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16
           | std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}
constexpr std::uint32_t mode1080p60 = fourcc("Hp60");
constexpr std::uint32_t pixelYuv8 = fourcc("2vuy");
constexpr std::uint32_t pixelBgra8 = fourcc("BGRA");
constexpr std::uint32_t fieldLowerFirst = fourcc("lowr");
constexpr std::uint32_t fieldUpperFirst = fourcc("uppr");
constexpr std::uint32_t attributeDetectsFormat = fourcc("infd");
constexpr std::uint32_t attributeInputConnections = fourcc("vicn");
constexpr std::uint32_t statusBusy = fourcc("busy");
constexpr std::uint32_t statusDetectedMode = fourcc("dvim");
// The notice's events and detected signal flags.
constexpr std::uint32_t displayModeChanged = 1;
constexpr std::uint32_t fieldDominanceChanged = 2;
constexpr std::uint32_t colourSpaceChanged = 4;
constexpr std::uint32_t detectedYCbCr422 = 1;
constexpr std::uint32_t detectedRgb444 = 2;
constexpr std::uint32_t enableFormatDetection = 1;
// The driver's answers.
constexpr long ok = 0;
constexpr long noInterface = 0x80004002L;
} // namespace CaptureCard

// One display mode of a card's input.
class CaptureDisplayMode
{
public:
    virtual ~CaptureDisplayMode() = default;
    virtual std::uint32_t displayMode() const = 0;
    virtual long width() const = 0;
    virtual long height() const = 0;
    virtual void frameRate(std::int64_t *frameDuration, std::int64_t *timeScale) const = 0;
    virtual std::uint32_t fieldDominance() const = 0;
};
using CaptureDisplayModePtr = std::shared_ptr<CaptureDisplayMode>;

// The input's notices, reference counted as the driver counts them; the
// format-changed notice comes on a driver thread.
class CaptureInputCallback
{
public:
    virtual long QueryInterface(const void *iid, void **object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual long VideoInputFormatChanged(std::uint32_t events, const CaptureDisplayModePtr &mode,
                                         std::uint32_t detectedSignalFlags) = 0;
    virtual long VideoInputFrameArrived() = 0;

protected:
    virtual ~CaptureInputCallback() = default;
};

class CaptureCardDevice
{
public:
    virtual ~CaptureCardDevice() = default;
    // False when the name cannot be read.
    virtual bool displayName(QByteArray *utf8) = 0;
    virtual bool hasInput() const = 0;
    // False when the input gives no mode iterator.
    virtual bool displayModes(QList<CaptureDisplayModePtr> *modes) = 0;
    virtual bool attributeFlag(std::uint32_t id, bool *value) = 0;
    virtual bool attributeInt(std::uint32_t id, std::int64_t *value) = 0;
    virtual bool statusInt(std::uint32_t id, std::int64_t *value) = 0;
    // The input holds a reference to its callback.
    virtual bool setCallback(CaptureInputCallback *callback) = 0;
    virtual bool enableVideoInput(std::uint32_t mode, std::uint32_t pixelFormat, std::uint32_t flags) = 0;
    virtual bool startStreams() = 0;
    virtual bool stopStreams() = 0;
    virtual bool disableVideoInput() = 0;
};
using CaptureCardDevicePtr = std::shared_ptr<CaptureCardDevice>;

class CaptureCardBackend
{
public:
    virtual ~CaptureCardBackend() = default;
    // Every device the driver lists, in its order; false when there is no
    // driver (the iterator cannot be made).
    virtual bool devices(QList<CaptureCardDevicePtr> *found) const = 0;
};

// Null goes back to the product's backend, which finds no card.
void setCaptureCardBackend(std::shared_ptr<CaptureCardBackend> backend);
const CaptureCardBackend &captureCardBackend();
