// The message catalogues built into the programs: each po/<code>.po
// compiled by msgfmt into a .mo table at build time, and its bytes into
// the program (compiled_catalogues.cpp is made by the build), so that a
// program needs no file beside it and reads nothing at start.
#pragma once

#include <cstddef>

namespace sh3 {

struct CompiledCatalogue {
    const char* code;            // "de"
    const unsigned char* bytes;  // the .mo file
    std::size_t size;
};

extern const CompiledCatalogue kCompiledCatalogues[];
extern const std::size_t kCompiledCatalogueCount;

}  // namespace sh3
