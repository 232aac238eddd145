#pragma once
// A program file of virtual media: it stands for a screen, not a file. The
// W6 program reads the screen it names to place the file on that screen's
// output; otherwise it behaves as a single file, except that it always counts
// as loaded, so a program holding it never waits for a core file to load.
#include "programs/OvProgramSingleFile.h"

class OvProgramVirtualFileItem : public OvProgramSingleFile
{
public:
    OvProgramVirtualFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                             IOrvaneRenderObject *sharedCore = nullptr);

    bool isLoaded() const override { return true; }
    // The GUID of the screen the media shows; empty without a virtual record.
    QString screenId() const;
};
