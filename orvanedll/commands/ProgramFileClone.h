#pragma once
// A second file item of a placed file's media that shares the source's core
// object and takes over its settings, under a GUID the issuing station
// chose. A station where the source has gone places a fresh file of the
// media at the rectangle instead, with the clone id given. Keys: 0 the new
// GUID, 1 the source file, 2 the media item, 3 the rectangle (rounded corner
// text), 4 the rectangle creation flag, 5 the layer, 6 the clone id
// ("invalid": the source's own).
//
// The form that takes the rectangle from the source writes every key too;
// when the source is not registered there it is refused, so no station
// places a file at an unknown rectangle.
#include "commands/OvProgramFileCommand.h"

#include "interfaces/PlayerTypes.h"

namespace CmdImpl::ProgramFile {

class Clone : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 526;

    Clone(const QString &newGuid, const QString &sourceGuid, const QString &mediaGuid, const PointRect &rect,
          bool flag, const QString &layerGuid, const QString &cloneId);
    // The rectangle is the source's, moved by 100 right and down.
    Clone(const QString &newGuid, const QString &sourceGuid, const QString &mediaGuid, const QString &layerGuid,
          bool flag, const QString &cloneId);
    explicit Clone(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    // The clone made from the source (an OvProgramFileItem pointer); null
    // otherwise, also when a fresh file was placed instead.
    std::any getResult() const override { return m_result; }

private:
    void write();

    QString m_newGuid;
    QString m_sourceGuid;
    QString m_mediaGuid;
    QString m_rectText;
    bool m_flag = false;
    QString m_layerGuid;
    QString m_cloneId;
    OvProgramFileItem *m_result = nullptr;
};

} // namespace CmdImpl::ProgramFile
