#pragma once
// What the media library's active group says about a name being asked for:
// the main-KV group, a pre-plan group (group type bit 8), any other group,
// or no active group at all. The naming dialogs title their refusals by it.
class OvMediaGroup;

namespace OvActiveGroupKind {

enum Kind { None, MainKv, PrePlan, Program };

Kind of(const OvMediaGroup *group);
// The kind of the media library's active group (None without a library).
Kind current();

} // namespace OvActiveGroupKind
