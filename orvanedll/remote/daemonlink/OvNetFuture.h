#pragma once
// The pending answer of a daemon-link request: the station network's future
// (it finishes once, with the reply or with the `Timeout` marker when its
// wait runs out or the link drops), so both links share one time-out marker.
#include "network/link/OvNetFuture.h"

namespace OvDaemonLib {
using OvNetFuture = ::OvNetFuture;
}
