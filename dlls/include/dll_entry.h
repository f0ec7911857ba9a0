// Marks a function as an entry of one of our shared libraries: unmangled and visible,
// so that the program can look it up by name although the library hides everything else.
#pragma once

#define HOSPODAR_DLL_ENTRY extern "C" __attribute__((visibility("default")))
