#pragma once
// The item of a capture device: a video capture device of the system (with
// an optional audio device) or a DeckLink input. All users share one core
// object, opened from the open string built from the chosen devices and
// options ("DEVICE:video=...", "DECKLINK:...").
//
// Device specs are three parts joined by "***": the kind ("Normal" or
// "BlackMagic"), the unique name and the friendly name. Names and options are
// checked before they are joined into the open string: a name that carries a
// separator of the open string (",", "&", "=", "*", ":audio=") or options
// other than known keys with plain values (letters, digits, "_./-", "*" of a
// size, "%XX" for any other byte) give "DEVICE:error", which fails to open,
// instead of smuggling options into the device input.
#include "media/OvCoreSingleCoreMediaItemBase.h"

class OvMediaGroup;

class OvDeviceMediaItem : public OvCoreSingleCoreMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int defaultWidth = 960;
    static constexpr int defaultHeight = 540;
    static constexpr int maxNameLength = 256;

    OvDeviceMediaItem(const QString &id, const QString &videoSpec, const QString &audioSpec,
                      const QString &openOptions, const QString &format, bool alwaysOpen);
    ~OvDeviceMediaItem() override;

    // settings: name, video spec, audio spec, open options, format string.
    static OvDeviceMediaItem *makeDeviceItem(OvMediaGroup *group, const QString &id, const QStringList &settings);
    static OvMediaItemBase *makeDeviceItemFromPack(OvDataPack pack);

    void setDevice(const QString &videoSpec, const QString &audioSpec, const QString &openOptions);
    void setFormat(const QString &format);
    void setOpenOptions(const QString &options);
    void applyDeviceSettings(const QStringList &settings);
    // Kind, device name, audio device.
    QStringList deviceInfo() const;
    QString videoFriendlyName() const;

    QString videoSpec() const { return m_videoSpec; }
    QString audioSpec() const { return m_audioSpec; }
    QString openOptions() const { return m_openOptions; }
    QString format() const { return m_format; }
    QString openString() const { return record()->path; }

    long openCore(IOrvaneRenderObject *core) override;
    void onCoreStateChanged(IOrvaneRenderObject *core, int &state) override;
    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;

    static bool isSafeDeviceName(const QString &name);
    static bool isSafeOpenOptions(const QString &options);

private:
    void resolveDevices();
    void buildOpenString();
    void readSizeFromCore(IOrvaneRenderObject *core);
    // The format string's resolution as a size; invalid when it has none.
    static QSize formatSize(const QString &format);

    QString m_format;
    QString m_videoSpec;
    QString m_audioSpec;
    QString m_openOptions;
    QString m_kindAndDevice;
    QString m_audioDevice;
};
