#pragma once
// Stands for a document kind this runner does not convert yet: its Open is
// answered with ConvertFailed and a reason the item shows.
#include "office/OvOfficeConverterBase.h"

class OvUnsupportedConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    using OvOfficeConverterBase::OvOfficeConverterBase;
    bool convert() override;
};
