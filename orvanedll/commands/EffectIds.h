#pragma once
// Type ids of the key-frame effect commands.
namespace CmdImpl::Effect {

enum TypeId : int { EffectOnOffId = 551, EffectUpdateId = 552 };
// The key-frame kind of the volume line.
constexpr int VolumeKind = 3;
// The program file's setting flag of a changed volume line.
constexpr qint64 VolumeEffectChanged = 0x20000;

} // namespace CmdImpl::Effect
