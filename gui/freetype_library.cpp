/*
 * Counts the users of one shared FreeType handle, which lives from the first acquire to the
 * matching last release; releases beyond that are ignored.
 */
#include "freetype_library.h"

#include "basic_exception.h"

namespace {

FT_Library library = nullptr;
int32_t atlasCount = 0;

}  // namespace

FT_Library AcquireFreeTypeLibrary()
{
    if (library == nullptr) {
        const FT_Error error = FT_Init_FreeType(&library);
        if (error != 0) {
            library = nullptr;
            throw BasicException("Could not initialize FreeType2 Library: Error %d\n", error);
        }
    }
    // Counted only after initialization succeeded, so a caller that got the exception owes no
    // release.
    ++atlasCount;
    return library;
}

void ReleaseFreeTypeLibrary()
{
    if (atlasCount <= 0) {
        return;
    }
    if (--atlasCount == 0) {
        FT_Done_FreeType(library);
        library = nullptr;
    }
}

int32_t FreeTypeAtlasCount()
{
    return atlasCount;
}
