// Fuzzes the office runner's reading of a live presentation's Open
// parameter ("<memory>|<semaphore>|<slide>,<width>,<height>,<force>"), as
// text the main program sends. The size read never passes the office frame
// memory, nor goes below zero.
#include "OvFuzzQt.h"

#include "office/OvOfficeMessage.h"
#include "office/OvPptCaptureParameter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const OvPptCaptureParameter parameter = OvPptCaptureParameter::parse(text);
    OvFuzz::require(parameter.size.width() >= 0 && parameter.size.height() >= 0);
    OvFuzz::require(parameter.size.width() <= OvOfficeMessage::maxWidth &&
                    parameter.size.height() <= OvOfficeMessage::maxHeight);
    OvFuzz::require(parameter.memoryName.size() <= text.size());
    return 0;
}
