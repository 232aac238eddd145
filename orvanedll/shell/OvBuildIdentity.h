#pragma once
// The build-identity token compiled into the library and into its host
// programs. CreateOrvApp and CreateOrvane refuse a host whose copy differs, so
// a host never runs against a library of another build. Change it whenever
// the start-up exports, the provider slots or the host interfaces change.
#include <cstdint>

namespace OvBuildIdentity {
constexpr std::uint32_t token = 0x5127A105u;
}
