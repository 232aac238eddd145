#include "programs/OvStageItem.h"

const QString OvStageItem::realOutputGuid = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
const QString OvStageItem::preeditGuid = QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");
