#include "datapack/OvOrderedMap.h"

// The values tables are instantiated once here rather than in every user.
template class OvOrderedMapT<QVariant>;
