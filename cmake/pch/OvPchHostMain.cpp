// The program that builds the test programs' shared precompiled header (see
// ov_add_pch_hosts). It defines no macro: GCC uses a header only where every
// macro defined when it was built is defined again.
int main() { return 0; }
