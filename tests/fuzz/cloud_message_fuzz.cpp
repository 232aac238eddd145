// Fuzz target: a frame the cloud platform sends, read as the program reads
// it. Whatever the frame holds: the host's receiver routes it only to a
// cloud operation of its "type"; every DropFile entry gives a play-settings
// record with a valid end mode, a reply entry of 18 keys and a media path
// that is taken only when it is a regular file under the allowed folder; a
// push canvas gives an address only for an rtmp or rtmps host of the list;
// an address text makes a link URL only of a valid host with the serial as
// the query's one "params" value; and the cloud log's copy of the frame
// keeps no secret value at any depth.
#include "OvFuzzQt.h"

#include "remote/OvHostMessageReceiver.h"
#include "remote/cloud/OvCloudAddress.h"
#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudDropEntry.h"
#include "remote/cloud/OvCloudMessageLog.h"
#include "remote/cloud/OvCloudMessageTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// A fixed folder, so that seeds can name a file that is taken: a clip, one
// in a sub-folder, a link to it, and a linked folder that leads out (its
// ".." is outside too).
QString &mediaRoot()
{
    static QString root = [] {
        const QString made = QDir::tempPath() + QStringLiteral("/ov-cloud-fuzz-media");
        const QString outside = QDir::tempPath() + QStringLiteral("/ov-cloud-fuzz-outside/deep");
        QDir().mkpath(made + QStringLiteral("/sub"));
        QDir().mkpath(outside);
        for (const QString &path : {made + QStringLiteral("/clip.mp4"), made + QStringLiteral("/sub/clip.mp4"),
                                    outside + QStringLiteral("/clip.mp4")}) {
            QFile clip(path);
            if (clip.open(QIODevice::WriteOnly))
                clip.write("x");
        }
        QFile::link(made + QStringLiteral("/sub/clip.mp4"), made + QStringLiteral("/linked.mp4"));
        QFile::link(outside, made + QStringLiteral("/away"));
        return QFileInfo(made).canonicalFilePath();
    }();
    return root;
}

bool keepsNoSecret(const QJsonValue &value)
{
    if (value.isArray()) {
        for (const QJsonValue &each : value.toArray())
            if (!keepsNoSecret(each))
                return false;
        return true;
    }
    if (!value.isObject())
        return true;
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (OvCloudMessageLog::isSecretKey(entry.key()) && entry.value() != QJsonValue(QStringLiteral("***")))
            return false;
        if (!keepsNoSecret(entry.value()))
            return false;
    }
    return true;
}

void checkEntry(const QJsonObject &entry, const QString &dataPath)
{
    const st_ProgramFileInfoStru record = OvCloudDropEntry::playSettings(entry);
    OvFuzz::require(record.endMode >= -1);
    OvFuzz::require(OvCloudDropEntry::replyEntry(entry).size() == 18);
    const QString path = OvCloudDropEntry::mediaPath(entry, dataPath);
    QString canonical;
    if (OvCloudAllowLists::mediaRefusal(path, {mediaRoot()}, &canonical).isEmpty()) {
        OvFuzz::require(canonical.startsWith(mediaRoot() + QLatin1Char('/')));
        OvFuzz::require(QFileInfo(canonical).isFile());
        // Found with each folder looked up once, as realpath finds it.
        OvFuzz::require(canonical == QFileInfo(path).canonicalFilePath());
    }
}

void checkPush(const QJsonObject &canvas)
{
    const QString host = canvas.value(QStringLiteral("host")).toString();
    if (OvCloudAllowLists::pushRefusal(host, {QStringLiteral("127.0.0.1")}).isEmpty()) {
        const QUrl url(host);
        OvFuzz::require(url.scheme() == QLatin1String("rtmp") || url.scheme() == QLatin1String("rtmps"));
        OvFuzz::require(url.host() == QLatin1String("127.0.0.1"));
    }
    OvCloudAllowLists::streamPartRefusal(canvas.value(QStringLiteral("stream_name")).toString());
    const QUrl link = OvCloudAddress::linkUrl(host, canvas.value(QStringLiteral("app_name")).toString());
    if (!link.isEmpty()) {
        OvFuzz::require(link.scheme() == QLatin1String("ws") || link.scheme() == QLatin1String("wss"));
        OvFuzz::require(OvCloudAddress::isHostName(link.host()) && !link.hasFragment());
        OvFuzz::require(QUrlQuery(link).queryItems().size() == 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    mediaRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // A handler without operations: a routed call is refused by name and
    // nothing is answered (the frame comes from no cloud socket here).
    OvHostMessageReceiver receiver(new QObject, [] { return nullptr; });
    OvFuzz::require(receiver.receive(nullptr, QString::fromUtf8(bytes)).isEmpty());
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    const QJsonObject message = document.object();
    const char *operation = OvCloudMessageTypes::operationFor(message.value(OvCloudMessageTypes::routingKey).toString());
    OvFuzz::require(!operation || QByteArray(operation).startsWith("onResponeCloudPlatformMsg_"));
    const QJsonObject commandData = message.value(QStringLiteral("data")).toObject();
    for (const QJsonValue &entry : commandData.value(QStringLiteral("device_command_info")).toArray())
        checkEntry(entry.toObject(), commandData.value(QStringLiteral("media_unc")).toString());
    checkPush(commandData.value(QStringLiteral("rtmp_push_info")).toObject().value(QStringLiteral("canvas")).toObject());
    OvFuzz::require(keepsNoSecret(OvCloudMessageLog::redacted(message)));
    return 0;
}
