#pragma once

// What Flock.so exports: the entry points and the effect functions.
// Everything else, the producers included, stays hidden.

#include "morvex.h"

#define FLOCK_EXPORT extern "C" __attribute__((visibility("default")))

// Registers the producers of 'SWRM' and 'BEAT' and finds the beats of every
// music file that a text of the form "beats:FILE" names.
FLOCK_EXPORT bool Morvex_Init(SDL_Surface** outputs, SDL_Surface** inputs,
                              HostServices* services);
// Frees the arrays that swarms outgrew in the frame before.
FLOCK_EXPORT bool Morvex_BeginNewFrame(int32_t reserved);
// Frees every swarm and beat.
FLOCK_EXPORT bool Morvex_Quit();
// Frees every swarm and beat, then finds the music's beats again as
// Morvex_Init does; the producers stay registered.
FLOCK_EXPORT bool Morvex_Reset(SDL_Surface** outputs, SDL_Surface** inputs,
                               HostServices* services);

// Defines the swarm named by text `name` while its event is active: count
// birds flocking around the attractor, each handed out as trail points,
// from the words of the event's start. After the event it stays where it
// was at the event's end.
FLOCK_EXPORT bool MakeSwarm(EventState* state, void** slot, int32_t name, int32_t count,
                            int32_t seed, int32_t size, int32_t spacing, int32_t speed,
                            int32_t separation, int32_t alignment, int32_t cohesion,
                            int32_t attractorX, int32_t attractorY, int32_t attractorZ,
                            int32_t colours, int32_t trail);

// Defines the beat named by text `name` from the words of its event's start:
// a pulse on every beat from firstBeat on, at bpm hundredths of a beat per
// minute, with the accents of a pattern of accentCount beats.
FLOCK_EXPORT bool MakeBeat(EventState* state, void** slot, int32_t name, int32_t firstBeat,
                           int32_t length, int32_t bpm, int32_t accentCount, int32_t accent1,
                           int32_t accent2, int32_t accent3, int32_t accent4, int32_t accent5,
                           int32_t accent6, int32_t accent7, int32_t accent8, int32_t accent9,
                           int32_t accent10, int32_t accent11, int32_t accent12,
                           int32_t accent13, int32_t accent14, int32_t accent15,
                           int32_t accent16, int32_t smooth);

// Draws the picture of the 'TXTR' resource named by text `name` (Kelvane's
// "Render1" or "Render2") as a quad over the screen: left, top, width and
// height in thousandths of the picture area, tinted by red, green and blue
// (0-255), with alpha (0-255) and the blend factors blendSrc and blendDst.
FLOCK_EXPORT bool ShowTexture(EventState* state, void** slot, int32_t name, int32_t left,
                              int32_t top, int32_t width, int32_t height, int32_t red,
                              int32_t green, int32_t blue, int32_t alpha, int32_t blendSrc,
                              int32_t blendDst);
