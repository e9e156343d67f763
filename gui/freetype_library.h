#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// The one FreeType library handle of the process, shared by every glyph
// atlas. It is created by the first atlas and released when the last atlas
// goes, so that a program that no longer shows text holds none of FreeType's
// memory.

// Creates the library if needed (a failure throws "Could not initialize
// FreeType2 Library: Error %d\n") and counts one more atlas.
FT_Library AcquireFreeTypeLibrary();
// Counts one atlas less; at zero the library is released.
void ReleaseFreeTypeLibrary();
int32_t FreeTypeAtlasCount();
