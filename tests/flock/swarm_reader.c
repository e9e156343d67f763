/*
 * A reader of 'SWRM' swarms for Flock's tests, written in C against the
 * plug-in interface alone (include/), as a third party would: its effect
 * ReadSwarm(name) acquires the swarm through the host, copies what the
 * SwarmData record holds and lets it go. The test reads the copy through
 * SwarmReaderCopy.
 */
#include "morvex.h"

#include <string.h>

#define READER_EXPORT __attribute__((visibility("default")))
#define MOST_PARTICLES 20000

static HostServices* host;
static int32_t copiedCount = -1; /* -1: no swarm found at the last reading */
static bool copiedFlag;
static bool copiedColours;
static uint8_t copiedDefault[4];
static float copiedPositions[3 * MOST_PARTICLES];
static uint8_t copiedArgb[4 * MOST_PARTICLES];

READER_EXPORT bool Morvex_Init(struct SDL_Surface** outputs, struct SDL_Surface** inputs,
                               HostServices* services)
{
    (void)outputs;
    (void)inputs;
    host = services;
    copiedCount = -1;
    return true;
}

/* Back to its state after Morvex_Init, as a player beginning the run again asks. */
READER_EXPORT bool Morvex_Reset(struct SDL_Surface** outputs, struct SDL_Surface** inputs,
                                HostServices* services)
{
    return Morvex_Init(outputs, inputs, services);
}

READER_EXPORT bool Morvex_BeginNewFrame(int32_t reserved)
{
    (void)reserved;
    return true;
}

READER_EXPORT bool Morvex_Quit(void)
{
    host = NULL;
    return true;
}

static void Copy(const SwarmData* swarm, bool flag)
{
    int32_t count = swarm->particleCount;
    if (count < 0)
        count = 0;
    if (count > MOST_PARTICLES)
        count = MOST_PARTICLES;
    copiedCount = count;
    copiedFlag = flag;
    copiedColours = swarm->colors != NULL;
    memcpy(copiedDefault, swarm->defaultColor, sizeof copiedDefault);
    if (swarm->positions != NULL)
        memcpy(copiedPositions, swarm->positions, 3 * sizeof(float) * (size_t)count);
    if (swarm->colors != NULL)
        memcpy(copiedArgb, swarm->colors, 4 * (size_t)count);
}

READER_EXPORT bool ReadSwarm(EventState* state, void** slot, int32_t name)
{
    (void)slot;
    if (state->phase == -1 || host == NULL)
        return true;
    bool flag = false;
    const SwarmData* swarm = (const SwarmData*)host->acquire(MORVEX_KIND_SWRM, name, NULL, false,
                                                             "ReadSwarm", "swarm", &flag);
    if (swarm == NULL) {
        copiedCount = -1;
        return true;
    }
    Copy(swarm, flag);
    host->release(MORVEX_KIND_SWRM, name, NULL);
    return true;
}

/* What the last ReadSwarm saw: the particle count (-1 when it found no
 * swarm), and up to room particles' positions and A, R, G, B bytes. */
READER_EXPORT int32_t SwarmReaderCopy(float* positions, uint8_t* argb, int32_t room,
                                      bool* flag, bool* hasColours, uint8_t* defaultColour)
{
    int32_t count = copiedCount < room ? copiedCount : room;
    if (count > 0) {
        memcpy(positions, copiedPositions, 3 * sizeof(float) * (size_t)count);
        memcpy(argb, copiedArgb, 4 * (size_t)count);
    }
    *flag = copiedFlag;
    *hasColours = copiedColours;
    memcpy(defaultColour, copiedDefault, 4);
    return copiedCount;
}
