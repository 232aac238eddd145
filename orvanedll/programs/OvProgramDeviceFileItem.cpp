#include "programs/OvProgramDeviceFileItem.h"
#include "programs/OvProgramFileSeed.h"

#include "programs/OvProgramLog.h"

#include "media/E_MediaType.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include <QCoreApplication>

namespace {

OvProgramDeviceFileItem::CardProbe &cardProbe()
{
    static OvProgramDeviceFileItem::CardProbe probe;
    return probe;
}

OvProgramFileItemBase *createDeviceFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    return new OvProgramDeviceFileItem(seed.record, media, seed.sharedCore);
}

const OvMediaTypeRegistration deviceFileMaker(MT_Capture, OvMediaTypeRegistry::ProgramFileMaker(createDeviceFile));

constexpr int kLoadPollMs = 10;

QString modeText(qint32 code)
{
    if (code < 0)
        return QStringLiteral("unKnown");
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QChar(char((quint32(code) >> (8 * i)) & 0xff));
    return text;
}

} // namespace

OvProgramDeviceFileItem::OvProgramDeviceFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                                 IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
    m_loadWait.setInterval(kLoadPollMs);
    QObject::connect(&m_loadWait, &QTimer::timeout, this, [this] { playWhenLoaded(); });
}

void OvProgramDeviceFileItem::setCardProbe(CardProbe probe)
{
    cardProbe() = std::move(probe);
}

QString OvProgramDeviceFileItem::captureOptionText(const QStringList &deviceList, const QString &settingText,
                                                   const CardProbe &probe)
{
    if (deviceList.isEmpty() || !deviceList.first().startsWith(QLatin1String("BlackMagic")))
        return QString();
    const QStringList parts = settingText.split(QLatin1Char(','));
    const QString byDefault = QCoreApplication::translate("OvProgramDeviceFileItem", "默认");
    if (parts.size() != 4 || parts[1] != byDefault || parts[2] != byDefault || parts[3] != byDefault)
        return QString();
    CardFacts facts;
    const bool found = probe && deviceList.size() > 1 && probe(deviceList.at(1), facts);
    const QString mode = modeText(found ? facts.modeCode : 0);
    const QString pixelFormat = !found ? QString()
                                : facts.pixelFormat == kUyvyFormat ? QStringLiteral("uyvy422")
                                                                   : QStringLiteral("bgra");
    const QString text =
        QStringLiteral("format_code=%1&video_input=%2&raw_format=%3").arg(mode, parts[0], pixelFormat);
    // The setting text and the card's answers come from outside: a value
    // with "&" or "=" would add options of its own.
    const auto isOneValue = [](const QString &value) {
        return !value.contains(QLatin1Char('&')) && !value.contains(QLatin1Char('='));
    };
    if (!isOneValue(mode) || !isOneValue(parts[0]) || !OvDeviceMediaItem::isSafeOpenOptions(text)) {
        qCWarning(lcProgram, "capture options refused: a value holds characters of the option syntax");
        return QString();
    }
    return text;
}

void OvProgramDeviceFileItem::setPlayState(int state)
{
    OvProgramSingleFile::setPlayState(state);
    if (state == StateReopen)
        reopen();
}

void OvProgramDeviceFileItem::reopen()
{
    auto *device = qobject_cast<OvDeviceMediaItem *>(media());
    if (!device || !core())
        return;
    const QString options = captureOptionText(device->deviceInfo(), device->format(), cardProbe());
    if (!options.isEmpty())
        device->setOpenOptions(options);
    if (device->openCore(core()) < 0) {
        qCWarning(lcProgram, "device file %s: opening again failed", qPrintable(guid()));
        return;
    }
    // Wait for the load on a timer rather than in a nested event loop.
    m_loadWaitTicks = 0;
    playWhenLoaded();
}

void OvProgramDeviceFileItem::playWhenLoaded()
{
    if (!isLoaded() && ++m_loadWaitTicks * kLoadPollMs < kLoadWaitMs) {
        if (!m_loadWait.isActive())
            m_loadWait.start();
        return;
    }
    m_loadWait.stop();
    const HRESULT played = playCore(0);
    if (FAILED(played))
        qCWarning(lcProgram, "capture file %s does not play: code %ld", qPrintable(guid()), long(played));
    if (OvMediaItemBase *item = media())
        item->setInitState(IS_Ready);
}
