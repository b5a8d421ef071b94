// What the leak checker forgives in every test binary. It is built in, so a binary run on its
// own checks exactly what it checks under CTest.
//
// fontconfig keeps part of its parsed configuration unreachable for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
