#pragma once
// Names of shared memory and semaphores in the system's one flat namespace.
// Every name carries the user's id, so two users' programs never meet, and a
// readable part of the given name followed by a hash of all of it, so any
// text (slashes, spaces, any length) maps to a short valid name.
#include <string>

namespace OvSharedName {
// "/ov.<uid>.<kind>.<readable part>-<16 hex digits>"; kind is a short word of ours.
std::string forUser(const char* kind, const std::string& name);
// The part every name of that kind starts with, for listing them.
std::string prefix(const char* kind);
}
