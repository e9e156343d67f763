#include "gui_glyph_atlas.h"

#include "freetype_library.h"
#include "gl_state_cache.h"

#include <GL/glew.h>

namespace {

// The upload binds the new texture through the cache, so that OpenGL's
// binding and the cache's record never disagree afterwards.
uint32_t UploadAtlas(const AtlasImage& image)
{
    PushTexture2D(true);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    PushBoundTexture(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image.side, image.side, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.texels.get());
    PopBoundTexture();
    PopTexture2D();
    return texture;
}

}  // namespace

GUIGlyphAtlas::GUIGlyphAtlas(const String& fontName, int32_t pixelSize)
    : GUIFontData(fontName, pixelSize)
{
    // A failed load leaves the atlas count raised: the library then simply
    // stays for the next font.
    FT_Library library = AcquireFreeTypeLibrary();
    String path(fontName);
    AtlasImage image;
    RasteriseFontAtlas(library, path.CStr(), pixelSize, metrics, image);
    side = image.side;
    texture = UploadAtlas(image);
}

GUIGlyphAtlas::~GUIGlyphAtlas()
{
    const GLuint name = texture;
    glDeleteTextures(1, &name);
    ReleaseFreeTypeLibrary();
}
