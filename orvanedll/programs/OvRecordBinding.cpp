#include "programs/OvRecordBinding.h"

namespace OvRecordBinding {

namespace {

bool isRuntimeKey(const QString &key)
{
    return key.startsWith(QLatin1String("runtime_"));
}

} // namespace

QVariant storedValue(const OvDataPack &pack, const QString &key)
{
    if (isRuntimeKey(key)) {
        const QVariant runtime = pack.runtimeValue(key);
        if (runtime.isValid())
            return runtime;
    }
    return pack.value(key);
}

void writeValue(OvDataPack &pack, const QString &key, const QVariant &value)
{
    if (isRuntimeKey(key))
        pack.setRuntimeValue(key, value);
    else
        pack.setValue(key, value);
}

} // namespace OvRecordBinding
