#include "shell/OuterRequest.h"

#include "shell/OvRequestHandlerMap.h"

QVariant OuterRequest::operator()(OvConnection *, const OvRequestConnection &sender, const OvDataPack &pack) const
{
    return OvRequestHandlerMap::answer(m_id, &sender, pack).result;
}
