#pragma once
// Applies the groups of a program file's general settings that a flag word
// names, from a whole settings record (the property page's changes): time
// cut, play mode and count, end of play, YC stretch, picture, mirror,
// time-code sound, opacity, keep aspect, what a W6 window shows when its
// signal is lost, continue progress, sound output,
// office output, main file and speed, in that order. A group whose value is
// the file's own changes nothing (keep aspect, picture, mirror, time-code
// sound and main file always apply). Keys: 0 the file GUID, 1 the record
// (a child pack), 2 the flag word, 3 a map from integer to boolean carried
// for the caller, 4 the file's clone id where the command was made.
#include "commands/OvProgramFileCommand.h"

#include "programs/st_ProgramFileInfoStru.h"

#include <QMap>

namespace CmdImpl::ProgramFile {

class BaseSetting : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 516;
    enum Group : qint64 {
        TimeCut = 0x1,
        PlayModeAndCount = 0x2,
        EndOfPlay = 0x4,
        YCStretch = 0x8,
        Opacity = 0x10,
        KeepAspect = 0x20,
        ContinueProgress = 0x40,
        LostSignal = 0x100,
        SoundOutput = 0x1000,
        OfficeOutput = 0x2000,
        Picture = 0x4000,
        Mirror = 0x8000,
        TimeCodeSound = 0x10000,
        MainFile = 0x8000000000000LL,
        Speed = 0x10000000000000LL,
    };

    BaseSetting(const QString &fileGuid, qint64 flags, const st_ProgramFileInfoStru &record,
                const QMap<int, bool> &extra);
    explicit BaseSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    // Each group returns false when the file went during a wait.
    bool applyTimeCut();
    bool applyPlayModeAndCount();
    bool applyEndOfPlay();
    void applyYCStretch(OvProgramFileItem *file);
    void applyPicture(OvProgramFileItem *file);
    void applyMirror(OvProgramFileItem *file);
    void applyTimeCodeSound(OvProgramFileItem *file);
    void applyOpacity(OvProgramFileItem *file);
    void applyLostSignal(OvProgramFileItem *file);
    bool applyContinueProgress();
    bool applySoundOutput();
    void applyOfficeOutput(OvProgramFileItem *file);
    bool applySpeed();
    // The file after the pre-edit core split; null when it went.
    OvProgramFileItem *splitFile();

    QString m_fileGuid;
    st_ProgramFileInfoStru m_record;
    qint64 m_flags = 0;
    QMap<int, bool> m_extra;
    QString m_cloneId;
};

} // namespace CmdImpl::ProgramFile
