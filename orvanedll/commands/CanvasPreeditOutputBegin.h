#pragma once
// The first half of sending the pre-edit stage to the output: the id map
// from every object of the pre-edit programs (source pre-plans, programs,
// layers, files, clone sources, labels) to the GUID its copy on the output
// gets. A slave or display station that receives it builds the map from its
// own pre-edit stage and runs that command instead. Where the copy is made,
// the program manager stages the new output programs; the result lists them.
#include "commands/CanvasIds.h"
#include "commands/GlobalCtrlCommand.h"

#include <QMap>
#include <QStringList>

namespace CmdImpl::Canvas {

class PreeditOutputBegin : public GlobalCtrl::GlobalCtrlCommand
{
public:
    enum Message : int { OutputSwitchBegins = 2107 };
    static constexpr int mostEntries = 100000;

    explicit PreeditOutputBegin(const QStringList &offeredIds);
    explicit PreeditOutputBegin(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override { return PreeditOutputBeginId; }
    std::any getResult() const override { return m_result; }
    QMap<QString, QString> idMap() const { return m_idMap; }

    // The map of the programs, as the list constructor makes it.
    static QMap<QString, QString> idMapOf(const QStringList &offeredIds);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x07); }

private:
    QMap<QString, QString> m_idMap;
    QStringList m_offered;
    QStringList m_result;
    bool m_valid = true;
    // Built here for a received one: it stages, it is not rebuilt again.
    bool m_rebuiltHere = false;
};

} // namespace CmdImpl::Canvas
