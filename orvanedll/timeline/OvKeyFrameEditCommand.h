#pragma once
// The commit of a finished key-frame point edit (a drag, the point or the
// settings dialog, an insert, a delete, a paste) of one placed file, kept
// in the undo history as one entry with each changed kind's lines as they
// were before and after. It is itself the key-frame update of the first
// kind, which is what the peers get (one update per kind, as before); an
// undo here puts the earlier lines back (or switches a kind the edit had
// switched on off again) and tells the peers the same way, so one undo
// puts every station back.
#include "commands/EffectEffectUpdate.h"

#include <QList>

class OvKeyFrameEditCommand : public CmdImpl::Effect::EffectUpdate
{
public:
    struct Edit
    {
        int kind = 0;
        // A null handle: the kind was off before the edit.
        OvDataPack before = OvDataPack::nullHandle();
        OvDataPack after;
    };

    // `edits` is not empty.
    OvKeyFrameEditCommand(OvProgramFileItem *file, QList<Edit> edits);

    // The first run tells the peers the other kinds (the command manager
    // sends this one): this station already shows the edit. Every later
    // run (a redo) applies every kind here too and tells the peers.
    void redo() override;
    void undo() override;

    const QList<Edit> &edits() const { return m_edits; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_fileGuid;
    QList<Edit> m_edits;
    bool m_shown = true;
};
