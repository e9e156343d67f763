/*
 * 'SWRM' resources: particle swarms that one effect library produces and
 * others draw (Kelvane's swarm groups and ribbons read them).
 *
 * A producer registers for MORVEX_KIND_SWRM in its Morvex_Init and hands out
 * a SwarmData record by name. The record and its arrays stay the producer's;
 * a reader only reads them, and only while it holds the acquisition.
 *
 * The producer's flag says how long what it handed out stays put:
 *   true   the swarm keeps its particles where they are: a reader may keep
 *          what it built from them and only refresh the colours;
 *   false  the particles move: a reader fetches the swarm again in every
 *          frame and rebuilds what it made from it.
 */
#ifndef MORVEX_SWARM_H
#define MORVEX_SWARM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SwarmData {
    int32_t particleCount;     /* particles in the arrays; below 1 means none */
    const float* positions;    /* particleCount x (x, y, z), or null for none */
    const uint8_t* colors;     /* particleCount x bytes A, R, G, B, or null */
    uint8_t defaultColor[4];   /* bytes A, R, G, B, for a swarm without colors */
} SwarmData;

#ifdef __cplusplus
}
#define MORVEX_SWARM_ASSERT(condition, text) static_assert(condition, text)
#else
#define MORVEX_SWARM_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* The layout every producer and reader agrees on: x86-64, natural alignment. */
MORVEX_SWARM_ASSERT(offsetof(SwarmData, particleCount) == 0, "SwarmData.particleCount at 0");
MORVEX_SWARM_ASSERT(offsetof(SwarmData, positions) == 8, "SwarmData.positions at 8");
MORVEX_SWARM_ASSERT(offsetof(SwarmData, colors) == 16, "SwarmData.colors at 16");
MORVEX_SWARM_ASSERT(offsetof(SwarmData, defaultColor) == 24, "SwarmData.defaultColor at 24");
MORVEX_SWARM_ASSERT(sizeof(SwarmData) == 32, "SwarmData is 32 bytes");

#undef MORVEX_SWARM_ASSERT

#endif /* MORVEX_SWARM_H */
