/*
 * The contract between the demo player and an effect library.
 *
 * An effect library is a shared object that the player loads by the file
 * name given in a demo description. It exports, with C linkage:
 *
 *   Morvex_Init           once, after every library is loaded and every
 *                         event matched; register resource producers here.
 *   Morvex_BeginNewFrame  once per frame, before the frame's new events start.
 *   Morvex_Quit           once, at shutdown.
 *
 * It may also export, when it can do so faster than a quit, an unload, a
 * load and an init:
 *
 *   Morvex_Reset          when a player working on a demo begins its run
 *                         again at another time, after every active event
 *                         has ended: brings the library back to the state
 *                         Morvex_Init left it in, with the same surfaces and
 *                         these services (the GL state cache is fresh again;
 *                         after a reload of the description the texts come
 *                         from a new table, and texts taken before are
 *                         gone). Its
 *                         producers stay registered; what is costly to make
 *                         (GL contexts, textures) may stay when it holds what
 *                         it held after Morvex_Init. Returning false, the
 *                         library must still accept Morvex_Quit: the player
 *                         then quits, unloads, loads and initialises every
 *                         library instead. A library without it is always
 *                         restarted that way.
 *
 * and every effect function that its Library element declares, each as
 *
 *   bool Name(EventState* state, void** userData, int32_t p1, ..., int32_t pn)
 *
 * with exactly as many int32_t parameters (0 to 40) as the events that call
 * it carry param elements.
 *
 * Who owns what: the HostServices record, the GL state cache object, the
 * surface arrays, every EventState and every track's user-data slot belong
 * to the player; a library never frees them. What a library stores in a
 * user-data slot is its own and is freed by it when the event's phase -1
 * call arrives. Resources from `acquire` stay with the library that produced
 * them. Texts from `textByIndex` stay valid for the whole run.
 *
 * Everything runs on one thread, with the demo window's OpenGL context
 * current.
 */
#ifndef MORVEX_H
#define MORVEX_H

#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct SDL_Surface;
struct GLStateCache;

/* Four-character codes of shared resource kinds, the first in the highest byte. */
#define MORVEX_KIND_BEAT 0x42454154 /* 'BEAT': beat curves */
#define MORVEX_KIND_3DWR 0x33445752 /* '3DWR': worlds and named 3D groups */
#define MORVEX_KIND_TXTR 0x54585452 /* 'TXTR': render textures */
#define MORVEX_KIND_SWRM 0x5357524D /* 'SWRM': particle swarms */

/* The producer may set the flag; its meaning is the resource kind's own. */
#ifdef __cplusplus
#define MORVEX_FLAG_REF bool&
#else
#define MORVEX_FLAG_REF bool*
#endif

/* Returns the resource called name, or null when this producer lacks it. */
typedef void* (*ProduceFunction)(const char* name, void* arg, MORVEX_FLAG_REF flag);
/* Returns true when it handled the release of the resource called name. */
typedef bool (*ReleaseFunction)(const char* name, void* arg);

/* Services of the player, valid until the last Morvex_Quit has returned. */
typedef struct HostServices {
    struct GLStateCache* glState; /* make it current with SetGLStatePointer; never delete it */
    void (*log)(const char* text); /* written as given, no line break added; the same
                                      text again from the same event is counted, not written */
    void* (*acquire)(int32_t kind, int32_t nameIndex, void* arg, bool privateUse,
                     const char* requester, const char* kindText, MORVEX_FLAG_REF flag);
    void (*release)(int32_t kind, int32_t nameIndex, void* arg);
    int32_t (*registerProducer)(int32_t kind, ProduceFunction produce, ReleaseFunction release);
    const char* (*textByIndex)(int32_t index); /* null outside the text table */
} HostServices;

/* Passed by address as the first argument of every effect-function call. */
typedef struct EventState {
    int32_t phase;    /* -1 ended, 0 just started, 1 a frame while active */
    uint32_t elapsed; /* demo time minus the event's start, ms */
    union {
        bool constantParams;     /* no parameter of this call can change over time */
        uint32_t constantParamsWord; /* only the low byte is meaningful */
    };
    int32_t result;    /* the effect's own status word; 0 on entry to phase 1 */
    uint32_t start;    /* the event's start, ms of demo time */
    uint32_t duration; /* the event's end minus its start, ms */
} EventState;

/* The form of an effect function without parameter words; the player calls
 * each function with exactly as many int32_t words as its event has. */
typedef bool (*EffectFunction)(EventState* state, void** userData);

typedef bool (*MorvexInitFunction)(struct SDL_Surface** outputs,
                                   struct SDL_Surface** inputs,
                                   HostServices* services);
typedef bool (*MorvexBeginNewFrameFunction)(int32_t reserved);
typedef bool (*MorvexQuitFunction)(void);
typedef bool (*MorvexResetFunction)(struct SDL_Surface** outputs,
                                    struct SDL_Surface** inputs,
                                    HostServices* services);

#ifdef __cplusplus
}
#endif

/* The layouts of shared resources that cross between libraries. */
#include "morvex_beat.h"
#include "morvex_swarm.h"

#endif /* MORVEX_H */
