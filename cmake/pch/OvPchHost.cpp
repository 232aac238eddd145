// Compiles nothing of its own: the library exists to build a shared
// precompiled header (see ov_add_pch_hosts).
