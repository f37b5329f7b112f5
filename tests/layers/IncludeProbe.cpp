// Compiled as a file of one layer (see CMakeLists.txt here): it includes one header of another
// layer, CHAPAK_PROBE_HEADER, and builds only if that layer is visible from this one.
#include CHAPAK_PROBE_HEADER
