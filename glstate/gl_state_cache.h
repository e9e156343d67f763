#pragma once

// A shadow copy of the OpenGL fixed-function states that this system changes.
// Each state is a small stack; OpenGL receives a call only when the value of
// a state really changes. The cache never reads anything back from OpenGL: it
// assumes it is the only writer of the states it covers.
//
// Every operation below acts on the current object of this deliverable (one
// plain pointer per program or plug-in, never shared between them). Calling
// an operation without a current object, with a state id outside 0..14, or
// pushing/popping any stack past its 32 entries / below its bottom entry is
// a programming error that ends the process.

#include <cstdint>

constexpr int32_t kGLStateStackDepth = 32;
constexpr int32_t kGLStateCount = 15;

// The value states. Each holds a uint32; the clip bounds hold a signed int32
// stored in the same 32 bits.
enum class GLStateId : int32_t {
    Blend = 0,          // 0 = off, else on: GL_BLEND
    BlendSrc = 1,       // source factor of glBlendFunc
    BlendDst = 2,       // destination factor of glBlendFunc
    BlendEquation = 3,  // glBlendEquation mode
    Color = 4,          // 0xAARRGGBB, current vertex colour
    ClearColor = 5,     // 0xAARRGGBB
    ColorMask = 6,      // bit 2 red, bit 1 green, bit 0 blue, bit 3 alpha
    DepthTest = 7,      // 0 = off, else on: GL_DEPTH_TEST
    DepthMask = 8,      // 0 = off, else on
    ShadeModel = 9,     // GL_FLAT or GL_SMOOTH
    ClipPlanes = 10,    // 0 = off, else on: GL_CLIP_PLANE0..3 together
    ClipMaxX = 11,      // plane 0 keeps x <= bound
    ClipMinX = 12,      // plane 1 keeps x >= bound
    ClipMaxY = 13,      // plane 2 keeps y <= bound
    ClipMinY = 14,      // plane 3 keeps y >= bound
};

// Window pixels, origin at the top-left corner: y is the distance of the
// rectangle's top edge from the window's top edge.
struct ViewportEntry {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The arguments of glOrtho (orthographic) or glFrustum (otherwise).
struct ProjectionEntry {
    double left;
    double right;
    double bottom;
    double top;
    double zNear;
    double zFar;
    bool orthographic;
};

inline bool operator==(const ViewportEntry& a, const ViewportEntry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline bool operator!=(const ViewportEntry& a, const ViewportEntry& b) { return !(a == b); }

inline bool operator==(const ProjectionEntry& a, const ProjectionEntry& b)
{
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top &&
           a.zNear == b.zNear && a.zFar == b.zFar && a.orthographic == b.orthographic;
}

inline bool operator!=(const ProjectionEntry& a, const ProjectionEntry& b) { return !(a == b); }

// What the cache did since its construction or its last reset: the GL calls
// it sent, and the state operations that found nothing to change and so sent
// nothing. Reading or resetting them makes no GL call.
struct GLStateCounters {
    uint64_t glCalls;
    uint64_t unchangedOperations;
};

// The record is shared between the player and the effect libraries by
// pointer, so both compile this same layout. The top indices always
// designate the current entry of their stack.
struct GLStateCache {
    // Builds the initial state; makes no GL call and does not make the
    // object current.
    GLStateCache(uint32_t screenWidth, uint32_t screenHeight);

    double width;
    double height;
    bool texture2D[kGLStateStackDepth];
    int32_t texture2DTop;
    uint32_t boundTexture[kGLStateStackDepth];
    int32_t boundTextureTop;
    uint32_t matrixMode[kGLStateStackDepth];
    int32_t matrixModeTop;
    ViewportEntry viewport[kGLStateStackDepth];
    int32_t viewportTop;
    ProjectionEntry projection[kGLStateStackDepth];
    int32_t projectionTop;
    int32_t valueTop[kGLStateCount];
    uint32_t values[kGLStateCount][kGLStateStackDepth];
    GLStateCounters counters;
};

// The current object.

// Makes cache current and sends OpenGL every value state (each toggled and
// then restored) and every stack top that differs from the previous object.
// Null uninstalls without any GL call. Returns the previous object.
GLStateCache* InstallGLState(GLStateCache* cache);
// Makes cache current without any GL call (an object that already describes
// the GL context, e.g. the player's, adopted by an effect library).
void SetGLStatePointer(GLStateCache* cache);
// The same, returning the previous pointer: for switching GL contexts.
GLStateCache* SwapGLStatePointer(GLStateCache* cache);

// Queries.
int32_t GetScreenWidth();
int32_t GetScreenHeight();
int32_t GetViewportWidth();
uint32_t GetGLState(GLStateId id);

// Value states.
void SetGLState(GLStateId id, uint32_t value);
void PushGLState(GLStateId id, uint32_t value);
void PopGLState(GLStateId id);
// Sends the current entry of id again, unconditionally: for code that has
// changed that state behind the cache's back (text sets its colour with
// glColor directly) and must bring OpenGL back in line with the cache.
void ResendGLState(GLStateId id);

// GL_TEXTURE_2D enable.
void PushTexture2D(bool enabled);
void PopTexture2D();

// Texture name bound to GL_TEXTURE_2D.
void SetBoundTexture(uint32_t texture);
void PushBoundTexture(uint32_t texture);
void PopBoundTexture();

// glMatrixMode.
void PushMatrixMode(uint32_t mode);
void PopMatrixMode();

// Viewport in window pixels with a top-left origin.
void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void PushViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void PopViewport();

// Projection matrix, loaded with glOrtho or glFrustum.
void PushProjection(double left, double right, double bottom, double top, double zNear,
                    double zFar, bool orthographic);
void PopProjection();

// Counters of the current object.
GLStateCounters GetGLStateCounters();
void ResetGLStateCounters();
