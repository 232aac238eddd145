#pragma once
// The program file of a debug overlay: its core object draws the play
// statistics of another file of the program, the watched file. When the
// watched file is removed from its layer, the debug file has itself removed
// by the ordinary command, after the removal that caused it.
#include "programs/OvProgramSingleFile.h"

class OvProgramDebugItem : public OvProgramSingleFile
{
public:
    OvProgramDebugItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media);
    ~OvProgramDebugItem() override;

    // Watches the file of the debug file's program with the GUID; an unknown
    // GUID changes nothing.
    virtual void watchFileByGuid(const QString &guid);
    virtual void watchFile(OvProgramFileItem *file);
    OvProgramFileItem *watchedFile() const { return m_watched; }

    bool isLoaded() const override { return true; }

protected:
    void customEvent(QEvent *event) override;

private:
    // Only compared, never followed: the file may be gone.
    OvProgramFileItem *m_watched = nullptr;
    QString m_watchedGuid;
};
