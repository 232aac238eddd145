#include "media/OvProgramFileItemBase.h"

OvProgramFileItemBase::~OvProgramFileItemBase() = default;

OvProgramSingleFileItem::~OvProgramSingleFileItem() = default;
