/*
 * Shares fonts between users by counting references in a fixed table, and keeps the default name
 * and size. Acquiring looks for an equal name and size before having the painter create a font;
 * releasing finds the entry by pointer and deletes the font with its last reference. Both work on
 * the same static table without locking, so calls must not overlap across threads.
 */
#include "font_cache.h"

#include "basic_exception.h"
#include "gui_font.h"
#include "gui_painter.h"

namespace {

struct CacheEntry {
    GUIFont* font;
    int32_t references;
};

// The first entryCount slots are the ones in use, without gaps; the searches rely on this and read
// each font there without a null check.
CacheEntry entries[kFontCacheCapacity];
int32_t entryCount = 0;
int32_t defaultSize = 14;

String& DefaultName()
{
    static String name("FreeSerif.ttf");
    return name;
}

int32_t FindEntry(const GUIFont* font)
{
    for (int32_t i = 0; i < entryCount; ++i) {
        if (entries[i].font == font) {
            return i;
        }
    }
    return -1;
}

int32_t FindEntry(const String& name, int32_t size)
{
    for (int32_t i = 0; i < entryCount; ++i) {
        if (entries[i].font->GetSize() == size && entries[i].font->GetName() == name) {
            return i;
        }
    }
    return -1;
}

}  // namespace

GUIFont* AcquireCachedFont(GUIPainter& painter, const String& name, int32_t size)
{
    if (entryCount == 0) {
        for (CacheEntry& entry : entries) {
            entry = CacheEntry{nullptr, 0};
        }
    }
    const int32_t found = FindEntry(name, size);
    if (found >= 0) {
        ++entries[found].references;
        return entries[found].font;
    }
    if (entryCount == kFontCacheCapacity) {
        throw BasicException("Too much fonts used simultaneously!\n");
    }
    GUIFont* font = painter.CreateFont(name, size);
    // A null font is handed back before an entry is made, so it takes no slot and needs no
    // release.
    if (font == nullptr) {
        return nullptr;
    }
    entries[entryCount++] = CacheEntry{font, 1};
    return font;
}

void ReleaseCachedFont(GUIFont* font)
{
    const int32_t index = font == nullptr ? -1 : FindEntry(font);
    if (index < 0) {
        return;
    }
    if (--entries[index].references > 0) {
        return;
    }
    delete entries[index].font;
    --entryCount;
    // The last entry fills the gap to keep the table dense. Releasing slot 1 of 4 moves slot 3
    // there, so an index given to CachedFontAt may name another font after a release.
    entries[index] = entries[entryCount];
    entries[entryCount] = CacheEntry{nullptr, 0};
}

int32_t CachedFontCount()
{
    return entryCount;
}

GUIFont* CachedFontAt(int32_t index)
{
    return index >= 0 && index < entryCount ? entries[index].font : nullptr;
}

int32_t CachedFontReferences(const GUIFont* font)
{
    const int32_t index = font == nullptr ? -1 : FindEntry(font);
    return index < 0 ? 0 : entries[index].references;
}

void ResetFontDefaults()
{
    DefaultName() = String("FreeSerif.ttf");
    defaultSize = 14;
}

void SetDefaultFontSizeValue(int32_t size)
{
    defaultSize = size;
}

int32_t DefaultFontSizeValue()
{
    return defaultSize;
}

const String& DefaultFontNameValue()
{
    return DefaultName();
}
