#pragma once
// Base of the commands that add one item the program draws itself (tables,
// word art, the debug tool, clocks, timers, weather, LED cabinet patterns,
// prize draws): the new item's id and the group that receives it, found
// again by its GUID when the command runs (a null group makes the item
// outside the tree). Keys: 0 id, 1 group. The result is the item made.
//
// The base states the framework's default attributes; each kind states the
// content commands' own.
#include "commands/MediaAddCommand.h"

namespace CmdImpl::Media {

class AddMediaWith2G : public MediaAddCommand
{
public:
    AddMediaWith2G(const QString &id, OvMediaGroup *group);
    explicit AddMediaWith2G(const OvDataPack &pack);

    const QString &id() const { return m_id; }
    OvMediaGroup *group() const { return m_group; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;
    // The item of the kind, made under the id in the group.
    void addKind(int typeId);

private:
    QString m_id;
    OvMediaGroup *m_group = nullptr;
};

// One kind of the family: its type id says which item `redo` makes.
template <int TypeId>
class AddMediaWith2GKind : public AddMediaWith2G
{
public:
    static constexpr int typeId = TypeId;
    using AddMediaWith2G::AddMediaWith2G;

    void redo() override { addKind(TypeId); }
    int type() const override { return TypeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvContentCommand::attributes(); }
};

class AddTable final : public AddMediaWith2GKind<218> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddRovivizeRore final : public AddMediaWith2GKind<219> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddDebug final : public AddMediaWith2GKind<221> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddNumClock final : public AddMediaWith2GKind<222> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddSimClock final : public AddMediaWith2GKind<223> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddWeather final : public AddMediaWith2GKind<225> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddBoxBody final : public AddMediaWith2GKind<226> { using AddMediaWith2GKind::AddMediaWith2GKind; };
class AddLottery final : public AddMediaWith2GKind<227> { using AddMediaWith2GKind::AddMediaWith2GKind; };

} // namespace CmdImpl::Media
