#include "ui/propertypanels/OvSelectedProgramFile.h"

#include "programs/OvProgramFileItem.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace OvSelectedProgramFile {

OvProgramFileItem *of(const QEvent *event)
{
    OvProgramFileItem *item = nullptr;
    if (const auto *any = dynamic_cast<const OvAnyDataEvent *>(event)) {
        if (auto *const *typed = any->valueAs<OvProgramFileItem *>())
            item = *typed;
    } else if (const auto *data = dynamic_cast<const OvDataEvent *>(event)) {
        item = static_cast<OvProgramFileItem *>(data->data());
    }
    return item && OvSafeObjectRegistry::instance()->isAlive(item) ? item : nullptr;
}

} // namespace OvSelectedProgramFile
