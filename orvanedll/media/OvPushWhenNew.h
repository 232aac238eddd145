#pragma once
// Items that draw their own pictures hand the core a picture only when it is
// new or the core asks for a whole one; between changes the core keeps what
// it shows. Items that failed or are still loading answer as the base does.
#include "media/E_MediaType.h"

#include "interfaces/MemoryImageRequest.h"

#include <functional>

// True when the request is to go unanswered: the item draws, nothing changed
// and the core did not ask for a whole picture. `takeChange` (which clears
// the item's change mark) is asked only while the item draws.
inline bool keepsLastPicture(int initState, const std::function<bool()> &takeChange,
                             const MemoryImageRequest &request)
{
    const bool drawing = initState != IS_Failed && initState != IS_Initialising;
    if (!drawing)
        return false;
    const bool changed = takeChange();
    return !changed && !request.fullPictureWanted;
}
