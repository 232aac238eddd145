// Fuzz target: the values a remote client sends to place and address things
// on the canvas. The input is a JSON object; from it come the drop ratios
// and an editor size and visible area, two web addresses, and a
// central-control configuration. Whatever they hold: a drop point exists
// only for sides that are positive and ratios that are numbers, and lies
// inside the scaled frame; only http and https addresses are loadable; an
// address always names its own page, and the comparison is symmetric; the
// module list starts with the server entry and holds only visible objects;
// the library reply's writer escapes every text as the JSON library does.
#include "OvFuzzQt.h"

#include "remote/websocket/OvRemoteDropPoint.h"
#include "remote/websocket/OvRemoteLibraryTextSink.h"
#include "remote/websocket/OvRemoteModuleList.h"
#include "remote/websocket/OvRemoteWebAddress.h"

#include "interfaces/PlayerTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    OvFuzz::useTemporaryHome();
    return 0;
}

namespace {

void checkDrop(const QJsonObject &params)
{
    const double x = params.value(QStringLiteral("x-ratio")).toDouble();
    const double y = params.value(QStringLiteral("y-ratio")).toDouble();
    const QSizeF widget(params.value(QStringLiteral("w")).toDouble(), params.value(QStringLiteral("h")).toDouble());
    QPointF point;
    const bool lands = OvRemoteDropPoint::widgetPoint(widget, x, y, &point);
    OvFuzz::require(!lands || (widget.width() > 0 && widget.height() > 0));
    if (lands && x >= 0 && x <= 1 && y >= 0 && y <= 1 && widget.width() < 1e6 && widget.height() < 1e6) {
        const double scale = std::max(widget.width() / 640.0, widget.height() / 360.0);
        OvFuzz::require(point.x() <= 640.0 * scale * 1.001 + 1 && point.y() <= 360.0 * scale * 1.001 + 1);
    }
    PointRect view{};
    const QJsonArray corners = params.value(QStringLiteral("view")).toArray();
    for (int i = 0; i < 4; ++i) {
        view.pt[i].x = corners.at(2 * i).toDouble();
        view.pt[i].y = corners.at(2 * i + 1).toDouble();
    }
    const bool inView = OvRemoteDropPoint::canvasPoint(view, x, y, &point);
    OvFuzz::require(!inView || (std::isfinite(x) && std::isfinite(y)));
}

void checkAddresses(const QJsonObject &params)
{
    const QString present = params.value(QStringLiteral("present")).toString();
    const QString asked = params.value(QStringLiteral("url")).toString();
    if (OvRemoteWebAddress::isLoadable(asked)) {
        const QString scheme = QUrl(asked).scheme().toLower();
        OvFuzz::require(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }
    OvFuzz::require(OvRemoteWebAddress::isSamePage(asked, asked));
    OvFuzz::require(OvRemoteWebAddress::isSamePage(present, asked) == OvRemoteWebAddress::isSamePage(asked, present));
}

void checkEscaping(const QString &text)
{
    QByteArray written;
    OvRemoteLibraryTextSink::appendString(written, text);
    const QByteArray rendered = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    OvFuzz::require(written == rendered.mid(1, rendered.size() - 2));
}

void checkModules(const QJsonObject &params)
{
    const QJsonArray modules = OvRemoteModuleList::build(params.value(QStringLiteral("central")).toObject())
                                   .value(QStringLiteral("ModuleList"))
                                   .toArray();
    OvFuzz::require(!modules.isEmpty() && modules.at(0).toObject() == OvRemoteModuleList::serverEntry());
    for (const QJsonValue &module : modules)
        OvFuzz::require(module.isObject() && module.toObject().value(QStringLiteral("visible")) == QJsonValue(true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonObject params =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size))).object();
    checkDrop(params);
    checkAddresses(params);
    checkModules(params);
    checkEscaping(params.value(QStringLiteral("present")).toString());
    // Raw bytes too, lone surrogates and controls included.
    checkEscaping(QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / 2)));
    return 0;
}
