// Fuzz target: the texts of a capture item and of a stream address as the
// media creation pages read them from a stored project or an operator. The
// bytes are cut at newlines into the edit record's mode, name, settings and
// device ids (joined by tabs), and the whole text is also tried as a stream
// address and as an option value. Whatever the bytes: a record beyond its
// bounds changes nothing, the settings give four parts or none, an accepted
// address is a URL of one of the four schemes with a host, and an option
// value written into "k=v&k=v" holds no separator and reads back as itself.
#include "features/creation/CaptureMediaEditParam.h"
#include "features/creation/OvCaptureOptionText.h"
#include "features/creation/OvStreamAddress.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkRecord(const QList<QByteArray> &lines)
{
    const QVariantList record{lines.value(0).toInt(), QString::fromUtf8(lines.value(1)),
                              QString::fromUtf8(lines.value(2)),
                              QString::fromUtf8(lines.value(3)).split(QLatin1Char('\t'))};
    const CaptureMediaEditParam edit = CaptureMediaEditParam::fromRecord(record);
    if (edit.name.size() > CaptureMediaEditParam::maxTextLength
        || edit.settings.size() > CaptureMediaEditParam::maxTextLength || edit.deviceIds.size() > 3)
        std::abort();
    if (edit.mode == 0 && !(edit.name.isEmpty() && edit.settings.isEmpty() && edit.deviceIds.isEmpty())
        && record.at(0).toInt() != 0)
        std::abort();
    const QStringList parts = edit.settingsParts();
    if (!parts.isEmpty() && parts.size() != 4)
        std::abort();
}

void checkAddress(const QString &address)
{
    if (!OvStreamAddress::isAccepted(address))
        return;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty() || !QStringList{"http", "https", "rtsp", "rtmp"}.contains(scheme))
        std::abort();
}

void checkOptionValue(const QString &value)
{
    const QString encoded = OvCaptureOptionText::encodedValue(value);
    if (encoded.contains(QLatin1Char('&')) || encoded.contains(QLatin1Char('=')))
        std::abort();
    if (OvCaptureOptionText::decodedValue(encoded) != QString::fromUtf8(value.toUtf8()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    checkRecord(bytes.split('\n'));
    const QString text = QString::fromUtf8(bytes);
    checkAddress(text);
    checkOptionValue(text);
    return 0;
}
