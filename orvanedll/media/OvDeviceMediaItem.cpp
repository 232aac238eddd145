#include "media/OvDeviceMediaItem.h"

#include "media/OvCaptureDevices.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaMessages.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/st_DeviceMediaStru.h"

#include "interfaces/IOrvaneFile.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstring>

static const OvMediaTypeRegistration deviceItemMaker(MT_Capture, &OvDeviceMediaItem::makeDeviceItemFromPack);

namespace {

const QString kSeparator = QStringLiteral("***");
const QString kErrorOpenString = QStringLiteral("DEVICE:error");

} // namespace

OvDeviceMediaItem::OvDeviceMediaItem(const QString &id, const QString &videoSpec, const QString &audioSpec,
                                     const QString &openOptions, const QString &format, bool alwaysOpen)
    : OvCoreSingleCoreMediaItemBase(MT_Capture, id, QCoreApplication::translate("OvDeviceMediaItem", "采集卡"))
    , m_format(format)
    , m_openOptions(openOptions)
{
    setDevice(videoSpec, audioSpec, openOptions);
    setTypeId(OvMediaTypeTable::typeId(MT_Capture));
    setIconPath(OvMediaTypeTable::iconPath(MT_Capture));
    setTypeColor(QColor(239, 191, 44, 255));
    st_MediaInfoStru &own = *record();
    own.duration = liveDurationMs;
    own.bAlwaysOpen = alwaysOpen;
    const QSize size = formatSize(format);
    own.width = size.isValid() ? size.width() : defaultWidth;
    own.height = size.isValid() ? size.height() : defaultHeight;
    setAlwaysOpenThumbnail(QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_caijika_bokongOpen.png")));
}

OvDeviceMediaItem::~OvDeviceMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

QSize OvDeviceMediaItem::formatSize(const QString &format)
{
    const QStringList parts = format.split(QLatin1Char(','));
    if (parts.size() < 3)
        return QSize();
    const QStringList size = parts.at(2).split(QLatin1Char('*'));
    if (size.size() != 2)
        return QSize();
    return QSize(size.at(0).toInt(), size.at(1).toInt()); // a part that is no number reads 0
}

bool OvDeviceMediaItem::isSafeDeviceName(const QString &name)
{
    if (name.isEmpty() || name.size() > maxNameLength || name.contains(QStringLiteral(":audio=")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral(",&=*").contains(c))
            return false;
    return true;
}

bool OvDeviceMediaItem::isSafeOpenOptions(const QString &options)
{
    static const QStringList keys = {QStringLiteral("video_size"),  QStringLiteral("pixel_format"),
                                     QStringLiteral("framerate"),   QStringLiteral("format_code"),
                                     QStringLiteral("video_input"), QStringLiteral("raw_format"),
                                     QStringLiteral("audio_input")};
    // A size is "width*height"; "%XX" stands for a byte the text could not
    // hold as it is, which the capture input reads back.
    static const QRegularExpression plainValue(QStringLiteral("^([A-Za-z0-9_./*-]|%[0-9A-Fa-f]{2})*$"));
    if (options.isEmpty())
        return true;
    if (options.size() > 512)
        return false;
    for (const QString &option : options.split(QLatin1Char('&'))) {
        const int equals = option.indexOf(QLatin1Char('='));
        if (equals <= 0 || !keys.contains(option.left(equals))
            || !plainValue.match(option.mid(equals + 1)).hasMatch())
            return false;
    }
    return true;
}

void OvDeviceMediaItem::resolveDevices()
{
    const auto refresh = [](QString &spec, const QList<OvCaptureDevice> &devices) {
        const QStringList parts = spec.split(kSeparator);
        if (parts.size() != 3 || parts.at(0) != QLatin1String("Normal"))
            return;
        for (const OvCaptureDevice &device : devices) {
            if (device.friendlyName != parts.at(2))
                continue;
            if (device.uniqueName != parts.at(1))
                spec = QStringList{QStringLiteral("Normal"), device.uniqueName, device.friendlyName}.join(kSeparator);
            return;
        }
    };
    refresh(m_videoSpec, OvCaptureDevices::instance()->videoDevices());
    refresh(m_audioSpec, OvCaptureDevices::instance()->audioDevices());
}

void OvDeviceMediaItem::setDevice(const QString &videoSpec, const QString &audioSpec, const QString &openOptions)
{
    m_videoSpec = videoSpec;
    m_audioSpec = audioSpec;
    resolveDevices();
    m_openOptions = openOptions;
    buildOpenString();
}

void OvDeviceMediaItem::buildOpenString()
{
    const QStringList video = m_videoSpec.split(kSeparator);
    const QStringList audio = m_audioSpec.split(kSeparator);
    const bool noAudio = m_audioSpec == QLatin1String("NULL");
    const QString kind = video.value(0);
    const QString device = video.value(1);
    QString open = kErrorOpenString;
    if (kind == QLatin1String("Normal")) {
        m_kindAndDevice = QStringLiteral("Normal,") + device;
        QString videoName = device;
        videoName.replace(QLatin1Char(':'), QLatin1Char('_'));
        const QString audioName = noAudio ? QString() : audio.value(1);
        m_audioDevice = noAudio ? QStringLiteral("NULL") : audioName;
        if (isSafeDeviceName(device) && (noAudio || isSafeDeviceName(audioName)) && isSafeOpenOptions(m_openOptions))
            open = QStringLiteral("DEVICE:video=") + videoName
                + (noAudio ? QString() : QStringLiteral(":audio=") + audioName) + QLatin1Char(',') + m_openOptions;
    } else if (kind == QLatin1String("BlackMagic")) {
        m_kindAndDevice = QStringLiteral("BlackMagic,") + device;
        m_audioDevice = noAudio ? QStringLiteral("NULL") : device;
        if (isSafeDeviceName(device) && isSafeOpenOptions(m_openOptions))
            open = QStringLiteral("DECKLINK:") + device + QLatin1Char(',') + m_openOptions
                + (noAudio ? QString() : QStringLiteral("&audio_input=1"));
    }
    if (open == kErrorOpenString)
        qCWarning(lcMedia, "capture device \"%s\" cannot be opened: its devices or options are not usable",
                  qPrintable(m_videoSpec));
    record()->path = open;
}

void OvDeviceMediaItem::setFormat(const QString &format)
{
    m_format = format;
    const QSize size = formatSize(format);
    if (!size.isValid())
        return;
    record()->width = size.width();
    record()->height = size.height();
    emit initStateChangedSignal();
}

void OvDeviceMediaItem::setOpenOptions(const QString &options)
{
    setDevice(m_videoSpec, m_audioSpec, options);
}

QStringList OvDeviceMediaItem::deviceInfo() const
{
    QStringList info;
    const QStringList parts = m_kindAndDevice.split(QLatin1Char(','));
    if (parts.size() == 2)
        info = parts;
    info.append(m_audioDevice);
    return info;
}

QString OvDeviceMediaItem::videoFriendlyName() const
{
    const QStringList parts = m_videoSpec.split(kSeparator);
    return parts.size() == 3 ? parts.at(2) : QString();
}

void OvDeviceMediaItem::applyDeviceSettings(const QStringList &settings)
{
    if (settings.size() != 5)
        return;
    setName(settings.at(0), true);
    if (m_videoSpec == settings.at(1) && m_audioSpec == settings.at(2) && m_openOptions == settings.at(3)
        && m_format == settings.at(4))
        return;
    setFormat(settings.at(4));
    setDevice(settings.at(1), settings.at(2), settings.at(3));
    // The next open uses the new open string.
    if (auto *media = dynamic_cast<IOrvaneMedia *>(firstCore()))
        media->Close();
}

long OvDeviceMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    return file ? file->OpenFile(wide(openString()).c_str()) : 1;
}

void OvDeviceMediaItem::readSizeFromCore(IOrvaneRenderObject *core)
{
    auto *media = dynamic_cast<IOrvaneMedia *>(core);
    int32_t width = 0, height = 0, aspectBits = 0;
    if (!media || FAILED(media->GetVideoSize(&width, &height, &aspectBits)))
        return;
    // The third value is the pixel aspect ratio as a float in a 32-bit slot.
    float aspect = 0;
    std::memcpy(&aspect, &aspectBits, sizeof aspect);
    record()->aspect = aspect < 0.001f ? 1.0f : aspect;
    record()->width = width;
    record()->height = height;
}

void OvDeviceMediaItem::onCoreStateChanged(IOrvaneRenderObject *core, int &state)
{
    if (state == PS_OPENED) {
        if (!hasSplitParent()) {
            readSizeFromCore(core);
            applyToProgramFileUsers(true);
        }
        int32_t channels = 0, sampleRate = 0;
        float bits = 0;
        auto *media = dynamic_cast<IOrvaneMedia *>(core);
        if (media && SUCCEEDED(media->GetAudioFormat(&channels, &sampleRate, &bits)))
            record()->iSoundChannelNum = channels;
        setInitState(IS_Ready);
    } else if (state == PS_OPEN_FAILED) {
        setInitState(IS_Failed);
    } else if (state == PS_PAUSING || state == PS_PAUSED) {
        if (hasSplitParent())
            return;
        readSizeFromCore(core);
        OvMsgEngine::instance()->sendPointer(OvMediaMessage::LiveSizeChanged, static_cast<void *>(this));
    }
}

void OvDeviceMediaItem::toPack(OvDataPack pack)
{
    OvCoreSingleCoreMediaItemBase::toPack(pack);
    pack.removeValue(QStringLiteral("path"));
    pack.setValue(QStringLiteral("videoPath"), m_videoSpec + kSeparator + m_openOptions);
    pack.setValue(QStringLiteral("audioPath"), m_audioSpec);
    const QStringList parts = m_format.split(QLatin1Char(','));
    if (parts.size() != 4)
        return;
    pack.setValue(QStringLiteral("inputFormat"), parts.at(0));
    pack.setValue(QStringLiteral("colorFormat"), parts.at(1));
    pack.setValue(QStringLiteral("resolusion"), parts.at(2));
    pack.setValue(QStringLiteral("fps"), parts.at(3));
}

namespace {

struct SavedDevice
{
    st_DeviceMediaStru record;
    QString format, videoSpec, openOptions, audioSpec;
};

SavedDevice readSaved(const OvDataPack &pack)
{
    SavedDevice saved;
    saved.record.unpack(pack);
    const st_DeviceMediaStru &r = saved.record;
    saved.format = QStringList{r.inputFormat, r.colorFormat, r.resolusion, r.fps}.join(QLatin1Char(','));
    const QStringList video = pack.value(QStringLiteral("videoPath")).toString().split(kSeparator);
    if (video.size() == 4) {
        saved.videoSpec = video.mid(0, 3).join(kSeparator);
        saved.openOptions = video.at(3);
    }
    saved.audioSpec = pack.value(QStringLiteral("audioPath")).toString();
    return saved;
}

} // namespace

void OvDeviceMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!own.differs(pack))
        return;
    const SavedDevice saved = readSaved(pack);
    applyDeviceSettings({pack.value(QStringLiteral("name")).toString(), saved.videoSpec, saved.audioSpec,
                         saved.openOptions, saved.format});
}

OvDeviceMediaItem *OvDeviceMediaItem::makeDeviceItem(OvMediaGroup *group, const QString &id,
                                                     const QStringList &settings)
{
    if (settings.size() != 5) {
        qCWarning(lcMedia, "capture device not added: %d settings instead of 5", int(settings.size()));
        return nullptr;
    }
    auto *item = new OvDeviceMediaItem(id, settings.at(1), settings.at(2), settings.at(3), settings.at(4), true);
    item->setName(settings.at(0), true);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvDeviceMediaItem::makeDeviceItemFromPack(OvDataPack pack)
{
    const SavedDevice saved = readSaved(pack);
    auto *item = new OvDeviceMediaItem(saved.record.resourceid, saved.videoSpec, saved.audioSpec, saved.openOptions,
                                       saved.format, saved.record.bAlwaysOpen);
    item->setName(pack.value(QStringLiteral("name")).toString(), false);
    item->record()->width = pack.value(QStringLiteral("width")).toInt();
    item->record()->height = pack.value(QStringLiteral("height")).toInt();
    return item;
}
