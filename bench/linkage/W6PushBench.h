#pragma once
// The W6 port push timed beside the device's port operations (printed).
namespace W6PushBench {
void run();
}
