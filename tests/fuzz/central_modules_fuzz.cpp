// Fuzz target: the stored central-control module list ("CentralCtrlData",
// an exported file or a configuration page's save) as the manager reads
// it, and the same bytes as a hexadecimal command. The list stays within
// its bounds, a module written and read again writes the same JSON, and a
// hexadecimal command is half its cleaned digits and at most 1024 bytes.
#include "OvFuzzQt.h"

#include "control/centralcontrol/OvCCtrlCommandBytes.h"
#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "control/centralcontrol/OvCentralControlManager.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QCoreApplication>();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    using CentralControl::OvCCtrlCommandBytes;
    const QString text = QString::fromUtf8(bytes);
    const std::optional<QByteArray> command = OvCCtrlCommandBytes::fromHex(text);
    if (command) {
        OvFuzz::require(command->size() <= OvCCtrlCommandBytes::maxHexBytes);
        OvFuzz::require(command->size() * 2 == OvCCtrlCommandBytes::cleanHex(text).size());
    }

    const QJsonObject stored = QJsonDocument::fromJson(bytes).object();
    const OvCentralControlManager::ModuleList modules = OvCentralControlManager::parseModuleList(stored);
    OvFuzz::require(modules.size() <= CentralControl::OvCCtrlJsonReader::maxModules);
    const QJsonObject written = OvCentralControlManager::moduleListToJson(modules);
    const QJsonObject again = OvCentralControlManager::moduleListToJson(OvCentralControlManager::parseModuleList(written));
    OvFuzz::require(again == written);
    OvCentralControlManager::comPortsInUse(modules);
    return 0;
}
