/*
 * The record that a 'TXTR' resource points to: a picture that one effect
 * library drew off screen, for any library to use as a texture.
 *
 * The picture lies in the lower-left corner of the texture; sample it with
 * texture coordinates from (0, 0) to (uExtent, vExtent), t = 0 being its
 * bottom row. The texture is not left bound: bind it through the GL state
 * cache. The record belongs to its producer and stays valid until that
 * library quits; its contents change when the picture is drawn again.
 */
#ifndef MORVEX_TEXTURE_H
#define MORVEX_TEXTURE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TextureInfo {
    uint32_t texture; /* OpenGL texture name */
    int32_t width;    /* the texture's width in pixels */
    int32_t height;   /* the texture's height in pixels */
    float uExtent;    /* fraction of width that the last picture covers */
    float vExtent;    /* fraction of height that the last picture covers */
} TextureInfo;

#ifdef __cplusplus
}
#endif

#endif /* MORVEX_TEXTURE_H */
