#pragma once

// The fonts in use, shared by name and size with reference counts, and the
// default font. Reached through the painter's font operations.

#include "byte_string.h"

#include <cstdint>

class GUIFont;
class GUIPainter;

constexpr int32_t kFontCacheCapacity = 32;

// The font with this name (byte for byte) and size, one reference more; or
// a new one made with painter.CreateFont, with one reference. A 33rd font
// throws "Too much fonts used simultaneously!\n"; a font that cannot be
// loaded throws its own message and leaves the cache unchanged.
GUIFont* AcquireCachedFont(GUIPainter& painter, const String& name, int32_t size);
// One reference less; at none the font is deleted. Null and fonts that are
// not in the cache are ignored.
void ReleaseCachedFont(GUIFont* font);

int32_t CachedFontCount();
GUIFont* CachedFontAt(int32_t index);
// The references held on font, 0 when it is not cached.
int32_t CachedFontReferences(const GUIFont* font);

// "FreeSerif.ttf" at 14 pixels until changed.
void ResetFontDefaults();
void SetDefaultFontSizeValue(int32_t size);
int32_t DefaultFontSizeValue();
const String& DefaultFontNameValue();
