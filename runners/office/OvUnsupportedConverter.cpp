#include "office/OvUnsupportedConverter.h"

bool OvUnsupportedConverter::convert() { return reportFailure(tr("此文档类型尚不能转换")); }
