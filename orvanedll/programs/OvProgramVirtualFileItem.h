#pragma once
// The program file item of a virtual media item: a single-file item that
// always counts as loaded, so a program holding it never waits for a core
// file to load.
#include "programs/OvProgramSingleFile.h"

class OvProgramVirtualFileItem : public OvProgramSingleFile
{
    Q_OBJECT

public:
    using OvProgramSingleFile::OvProgramSingleFile;
    ~OvProgramVirtualFileItem() override;

    bool isLoaded() const override { return true; }
    // The maker registered for the virtual media kind.
    static OvProgramFileItemBase *make(const QString &guid, OvMediaItemBase *media);
};
