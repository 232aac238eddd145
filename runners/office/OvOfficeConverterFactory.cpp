// The converter of each kind of the Open message.
#include "office/OvExcelConverter.h"
#include "office/OvOfficeConverterBase.h"
#include "office/OvPptCaptureConverter.h"
#include "office/OvPptImageConverter.h"
#include "office/OvWordConverter.h"

OvOfficeConverterBase *createOfficeConverter(int kind, const QString &document, const QString &parameter,
                                             QObject *parent)
{
    switch (kind) {
    case 0:
        return new OvWordConverter(document, parameter, parent);
    case 2:
        return new OvPptImageConverter(document, parameter, 0, 0, parent);
    case 1:
        return new OvExcelConverter(document, parameter, parent);
    case 3:
        return new OvPptCaptureConverter(document, OvPptCaptureParameter::parse(parameter), parent);
    default:
        return nullptr;
    }
}
