// Fuzz target: the body of the update service's answer, as the update check
// reads it (bounded, JSON, an object with a "code"), then, for an offered
// update, the update's facts and the name its installer would be saved
// under. An installer name is always a plain file name: the answer never
// steers where the file goes.
#include "OvFuzzQt.h"

#include "shell/OvHttpRequest.h"
#include "shell/OvUpdateManager.h"

#include <QByteArray>
#include <QJsonObject>
#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    QJsonObject answer;
    if (OvHttpRequest::readAnswer(body, &answer) != OvHttpRequest::Answer::Update)
        return 0;
    OvFuzz::require(answer.value(QStringLiteral("code")).toInt() != 0);
    const UpdateInfo info = UpdateInfo::fromJson(answer);
    const QString name = OvUpdateManager::safeInstallerName(QUrl(info.url));
    if (!name.isEmpty()) {
        OvFuzz::require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
        OvFuzz::require(!name.contains(QLatin1String("..")) && name != QLatin1String("."));
        OvFuzz::require(name.size() <= 128);
    }
    return 0;
}
