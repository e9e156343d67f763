// A producer of 'SWRM' swarms for the tests and the swarm demo, built from
// the plug-in interface alone, as a third party would build one.
//
// Swarms, by name:
//   grid12      12 particles in a 4 x 3 grid one unit apart (x -1.5 to 1.5,
//               y 1 to -1, z 0), particle p at column p % 4, row p / 4; no
//               colours, default colour opaque white; stable
//   line10      10 particles along x (x = i - 4.5, y = z = 0); particle i
//               coloured A 0x80, R 0x10 * (i + 1), G 0x20, B 0x30; default
//               colour A 0xFF, R G B 0xC0; stable
//   drift10     line10's particles and colours, unstable
//   ring48      48 particles on a circle of radius 3 about z, in rainbow
//               colours; unstable
//   cloud10000  10,000 particles on a spiral, coloured; stable
//   empty       no particles, no positions; stable
//
// Stable swarms are handed out as they are. An unstable swarm hands out a
// snapshot per acquisition, which its release frees (the latest first):
// what a reader keeps after releasing it is gone, as with a simulation that
// reuses its buffers. Snapshots never released are freed at Morvex_Quit.
//
// Effects, acting in phases 0 and 1:
//   ReshapeSwarm(name, count, positions, colors, stable): the particle count
//     (cut to the swarm's own number; a count below 1 is passed on as it is,
//     with no particles), whether there are positions and colours, and the
//     flag. The arrays are made anew at exactly the new size.
//   MoveSwarm(name, x, y, z, turn): the swarm's own particles turned about z
//     by turn thousandths of a degree, then moved by (x, y, z) thousandths.
// Every acquisition and release is recorded as "swarms acquire NAME" and
// "swarms release NAME".
#include "effect_export.h"
#include "recording.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Arrays of exactly the size asked for, so that reading past their end is
// seen by the sanitizers.
struct Particles {
    int32_t count = 0;
    std::unique_ptr<float[]> positions;
    std::unique_ptr<uint8_t[]> colors;

    void Publish(SwarmData& data) const
    {
        data.particleCount = count;
        data.positions = positions.get();
        data.colors = colors.get();
    }
};

struct Snapshot {
    Particles particles;
    SwarmData data{};
};

struct TestSwarm {
    std::string name;
    bool stable = true;
    std::vector<float> ownPositions;  // the particles before any move
    std::vector<uint8_t> ownColors;   // empty: none
    uint8_t defaultColor[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    float offset[3] = {0, 0, 0};
    float turn = 0;
    bool withPositions = true;
    bool withColors = true;
    int32_t count = 0;  // as published; may be below 1
    Particles current;
    SwarmData data{};
    std::vector<std::unique_ptr<Snapshot>> snapshots;

    int32_t Capacity() const { return static_cast<int32_t>(ownPositions.size() / 3); }
    void Refresh();
};

const HostServices* services = nullptr;
std::vector<std::unique_ptr<TestSwarm>> swarms;

void TestSwarm::Refresh()
{
    const int32_t stored = count < 1 ? 0 : count;
    current.count = count;
    current.positions.reset();
    current.colors.reset();
    if (withPositions && stored > 0) {
        current.positions.reset(new float[3 * stored]);
        const float c = std::cos(turn), s = std::sin(turn);
        for (int32_t i = 0; i < stored; ++i) {
            const float* own = &ownPositions[3 * i];
            float* out = &current.positions[3 * i];
            out[0] = c * own[0] - s * own[1] + offset[0];
            out[1] = s * own[0] + c * own[1] + offset[1];
            out[2] = own[2] + offset[2];
        }
    }
    if (withColors && !ownColors.empty() && stored > 0) {
        current.colors.reset(new uint8_t[4 * stored]);
        std::memcpy(current.colors.get(), ownColors.data(), 4 * static_cast<size_t>(stored));
    }
    current.Publish(data);
    std::memcpy(data.defaultColor, defaultColor, 4);
}

std::unique_ptr<TestSwarm> MakeSwarm(const char* name, bool stable, int32_t count)
{
    auto swarm = std::make_unique<TestSwarm>();
    swarm->name = name;
    swarm->stable = stable;
    swarm->count = count;
    swarm->ownPositions.assign(3 * static_cast<size_t>(count), 0.0f);
    return swarm;
}

void Colour(TestSwarm& swarm, int32_t i, uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    if (swarm.ownColors.empty())
        swarm.ownColors.assign(4 * static_cast<size_t>(swarm.Capacity()), 0);
    uint8_t* bytes = &swarm.ownColors[4 * static_cast<size_t>(i)];
    bytes[0] = a;
    bytes[1] = r;
    bytes[2] = g;
    bytes[3] = b;
}

void Place(TestSwarm& swarm, int32_t i, float x, float y, float z)
{
    float* position = &swarm.ownPositions[3 * static_cast<size_t>(i)];
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

std::unique_ptr<TestSwarm> Line(const char* name, bool stable)
{
    auto swarm = MakeSwarm(name, stable, 10);
    for (int32_t i = 0; i < 10; ++i) {
        Place(*swarm, i, static_cast<float>(i) - 4.5f, 0, 0);
        Colour(*swarm, i, 0x80, static_cast<uint8_t>(0x10 * (i + 1)), 0x20, 0x30);
    }
    const uint8_t grey[4] = {0xFF, 0xC0, 0xC0, 0xC0};
    std::memcpy(swarm->defaultColor, grey, 4);
    return swarm;
}

// Fully saturated colours around the hue circle.
void Rainbow(TestSwarm& swarm, int32_t i, float hue)
{
    auto channel = [hue](float shift) {
        const float h = std::fmod(hue + shift, 1.0f) * 6.0f;
        const float level = h < 1 ? h : h < 3 ? 1 : h < 4 ? 4 - h : 0;
        return static_cast<uint8_t>(55 + 200 * level);
    };
    Colour(swarm, i, 0xFF, channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f));
}

void MakeSwarms()
{
    constexpr float kPi = 3.14159265f;
    auto grid = MakeSwarm("grid12", true, 12);
    for (int32_t p = 0; p < 12; ++p)
        Place(*grid, p, static_cast<float>(p % 4) - 1.5f, 1.0f - static_cast<float>(p / 4), 0);
    swarms.push_back(std::move(grid));
    swarms.push_back(Line("line10", true));
    swarms.push_back(Line("drift10", false));
    auto ring = MakeSwarm("ring48", false, 48);
    for (int32_t i = 0; i < 48; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 48;
        Place(*ring, i, 3 * std::cos(angle), 3 * std::sin(angle), 0);
        Rainbow(*ring, i, static_cast<float>(i) / 48);
    }
    swarms.push_back(std::move(ring));
    auto cloud = MakeSwarm("cloud10000", true, 10000);
    for (int32_t i = 0; i < 10000; ++i) {
        const float t = static_cast<float>(i) / 10000;
        const float angle = 40 * kPi * t;
        Place(*cloud, i, (1 + 3 * t) * std::cos(angle), (1 + 3 * t) * std::sin(angle),
              4 * t - 2);
        Rainbow(*cloud, i, t);
    }
    swarms.push_back(std::move(cloud));
    auto empty = MakeSwarm("empty", true, 0);
    empty->withPositions = false;
    swarms.push_back(std::move(empty));
    for (auto& swarm : swarms)
        swarm->Refresh();
}

TestSwarm* Find(const char* name)
{
    for (auto& swarm : swarms)
        if (name != nullptr && swarm->name == name)
            return swarm.get();
    return nullptr;
}

TestSwarm* FindByIndex(int32_t index)
{
    return services != nullptr ? Find(services->textByIndex(index)) : nullptr;
}

void* ProduceSwarm(const char* name, void*, bool& flag)
{
    TestSwarm* swarm = Find(name);
    if (swarm == nullptr)
        return nullptr;
    Record("swarms acquire %s", name);
    flag = swarm->stable;
    if (swarm->stable)
        return &swarm->data;
    auto snapshot = std::make_unique<Snapshot>();
    const int32_t stored = swarm->count < 1 ? 0 : swarm->count;
    snapshot->particles.count = swarm->count;
    if (swarm->current.positions) {
        snapshot->particles.positions.reset(new float[3 * stored]);
        std::memcpy(snapshot->particles.positions.get(), swarm->current.positions.get(),
                    3 * sizeof(float) * static_cast<size_t>(stored));
    }
    if (swarm->current.colors) {
        snapshot->particles.colors.reset(new uint8_t[4 * stored]);
        std::memcpy(snapshot->particles.colors.get(), swarm->current.colors.get(),
                    4 * static_cast<size_t>(stored));
    }
    snapshot->particles.Publish(snapshot->data);
    std::memcpy(snapshot->data.defaultColor, swarm->defaultColor, 4);
    swarm->snapshots.push_back(std::move(snapshot));
    return &swarm->snapshots.back()->data;
}

bool ReleaseSwarm(const char* name, void*)
{
    TestSwarm* swarm = Find(name);
    if (swarm == nullptr)
        return false;
    Record("swarms release %s", name);
    if (!swarm->snapshots.empty())
        swarm->snapshots.pop_back();
    return true;
}

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* host)
{
    services = host;
    swarms.clear();
    MakeSwarms();
    host->registerProducer(MORVEX_KIND_SWRM, ProduceSwarm, ReleaseSwarm);
    return true;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    swarms.clear();
    services = nullptr;
    return true;
}

EFFECT_EXPORT bool ReshapeSwarm(EventState* state, void**, int32_t name, int32_t count,
                                int32_t positions, int32_t colors, int32_t stable)
{
    TestSwarm* swarm = FindByIndex(name);
    if (state->phase == -1 || swarm == nullptr)
        return true;
    swarm->count = count < swarm->Capacity() ? count : swarm->Capacity();
    swarm->withPositions = positions != 0;
    swarm->withColors = colors != 0;
    swarm->stable = stable != 0;
    swarm->Refresh();
    return true;
}

EFFECT_EXPORT bool MoveSwarm(EventState* state, void**, int32_t name, int32_t x, int32_t y,
                             int32_t z, int32_t turn)
{
    TestSwarm* swarm = FindByIndex(name);
    if (state->phase == -1 || swarm == nullptr)
        return true;
    swarm->offset[0] = static_cast<float>(x) * 0.001f;
    swarm->offset[1] = static_cast<float>(y) * 0.001f;
    swarm->offset[2] = static_cast<float>(z) * 0.001f;
    swarm->turn = static_cast<float>(turn) * 0.001f * 3.14159265f / 180.0f;
    swarm->Refresh();
    return true;
}
