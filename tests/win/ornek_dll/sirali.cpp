// A DLL whose only export has no name, only ordinal 5 (see sirali.def).
extern "C" int sirali_carp(int a, int b) { return a * b; }
