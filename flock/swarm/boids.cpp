#include "boids.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kStepSeconds = kFlockStepMs * 0.001f;
// How quickly a bird answers its rules: the inverse of a reaction time.
constexpr float kResponse = 4.0f;
// How quickly a bird's speed returns to the cruising speed, per second, and
// the bounds it always keeps, as fractions of the cruising speed.
constexpr float kSpeedRecovery = 2.0f;
constexpr float kSlowest = 0.5f;
constexpr float kFastest = 1.5f;
// Separation outweighs the other rules at equal weights: birds closer than
// the spacing must part even inside a dense flock.
constexpr float kSeparationGain = 4.0f;

// A small generator with a fixed definition (SplitMix64), so that a seed
// gives the same flock on every machine and library version.
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : state_(seed) {}

    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [-1, 1).
    float Signed() { return static_cast<float>(Next() >> 40) * (2.0f / 16777216.0f) - 1.0f; }

    // A point of the unit ball, by rejection.
    void InBall(float* out)
    {
        for (;;) {
            out[0] = Signed();
            out[1] = Signed();
            out[2] = Signed();
            if (out[0] * out[0] + out[1] * out[1] + out[2] * out[2] <= 1.0f)
                return;
        }
    }

private:
    uint64_t state_;
};

float Length(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// The most birds gathered as candidates for the birds of one cell, their
// own bucket first: in a dense clump a bird heeds only these, so that a step
// costs the same however crowded the flock is.
constexpr uint32_t kMostCandidates = 256;
// Candidates are taken four at a time, in the four lanes of an SSE
// register; the lanes are added in a fixed order at the end, so every build
// gives the same flight.
constexpr uint32_t kLanes = 4;
typedef float Lanes __attribute__((vector_size(16)));
// A padding candidate: too far away to be seen.
constexpr float kNowhere = 1e18f;

// What a bird sees of the others within the neighbour radius, lane by
// lane: their number, the sums of their velocities and of their offsets,
// and the push away from those nearer than the spacing.
struct Neighbourhood {
    Lanes count = {};
    Lanes sumVX = {}, sumVY = {}, sumVZ = {};
    Lanes sumX = {}, sumY = {}, sumZ = {};
    Lanes sepX = {}, sepY = {}, sepZ = {};
};

float LaneSum(Lanes lanes)
{
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

Lanes Load(const std::vector<float>& values, uint32_t at)
{
    Lanes lanes;
    std::memcpy(&lanes, &values[at], sizeof lanes);
    return lanes;
}

Lanes Broadcast(float value)
{
    return Lanes{value, value, value, value};
}

}  // namespace

Boids::Boids(const FlockParams& params) : params_(params), neighbourRadius_(1.5f * params.spacing)
{
    Scatter();
}

// Every bird starts somewhere in the ball of the flock's size, heading in a
// direction of its own at the cruising speed.
void Boids::Scatter()
{
    const int32_t count = params_.count;
    state_.step = 0;
    state_.positions.resize(3 * static_cast<size_t>(count));
    state_.velocities.resize(3 * static_cast<size_t>(count));
    SeededRandom random(params_.seed);
    for (int32_t i = 0; i < count; ++i) {
        float* p = &state_.positions[3 * static_cast<size_t>(i)];
        random.InBall(p);
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = params_.attractor[axis] + params_.size * p[axis];
        float* v = &state_.velocities[3 * static_cast<size_t>(i)];
        float length = 0;
        while (length < 0.01f) {
            random.InBall(v);
            length = Length(v[0], v[1], v[2]);
        }
        for (int axis = 0; axis < 3; ++axis)
            v[axis] *= params_.speed / length;
    }
}

void Boids::SortByCell()
{
    const int32_t count = params_.count;
    grid_.Build(state_.positions.data(), count, neighbourRadius_);
    sortedX_.resize(count);
    sortedY_.resize(count);
    sortedZ_.resize(count);
    sortedVX_.resize(count);
    sortedVY_.resize(count);
    sortedVZ_.resize(count);
    const std::vector<int32_t>& order = grid_.Sorted();
    for (int32_t k = 0; k < count; ++k) {
        const size_t i = 3 * static_cast<size_t>(order[k]);
        sortedX_[k] = state_.positions[i];
        sortedY_[k] = state_.positions[i + 1];
        sortedZ_[k] = state_.positions[i + 2];
        sortedVX_[k] = state_.velocities[i];
        sortedVY_[k] = state_.velocities[i + 1];
        sortedVZ_[k] = state_.velocities[i + 2];
    }
}


void Boids::Gather(const NeighbourGrid::Cell& cell, Candidates& c) const
{
    uint32_t ranges[27][2];
    const int32_t rangeCount = grid_.RangesAround(cell, ranges);
    // Through plain pointers and a count of our own: the compiler then keeps
    // them in registers instead of reading the vectors back at every bird.
    float* const x = c.x.data();
    float* const y = c.y.data();
    float* const z = c.z.data();
    float* const vx = c.vx.data();
    float* const vy = c.vy.data();
    float* const vz = c.vz.data();
    uint32_t count = 0;
    for (int32_t r = 0; r < rangeCount && count < kMostCandidates; ++r) {
        const uint32_t begin = ranges[r][0];
        const uint32_t end = std::min(ranges[r][1], begin + (kMostCandidates - count));
        if (r == 0) {
            c.ownBegin = begin;
            c.ownEnd = end;
        }
        for (uint32_t j = begin; j < end; ++j, ++count) {
            x[count] = sortedX_[j];
            y[count] = sortedY_[j];
            z[count] = sortedZ_[j];
            vx[count] = sortedVX_[j];
            vy[count] = sortedVY_[j];
            vz[count] = sortedVZ_[j];
        }
    }
    for (; count % kLanes != 0; ++count) {
        x[count] = y[count] = z[count] = kNowhere;
        vx[count] = vy[count] = vz[count] = 0;
    }
    c.count = count;
}

// The new velocity of the bird at sorted place k, from the flock as it was
// before this step and the candidates of its cell. Without branches on the
// distances, which no predictor could guess.
void Boids::Steer(uint32_t k, const Candidates& c, float* velocity) const
{
    const float px = sortedX_[k], py = sortedY_[k], pz = sortedZ_[k];
    const float vx = sortedVX_[k], vy = sortedVY_[k], vz = sortedVZ_[k];
    const Lanes x = Broadcast(px), y = Broadcast(py), z = Broadcast(pz);
    const Lanes one = Broadcast(1.0f), zero = Broadcast(0.0f), tiny = Broadcast(1e-20f);
    const Lanes near2 = Broadcast(neighbourRadius_ * neighbourRadius_);
    const Lanes spacing = Broadcast(params_.spacing);
    const Lanes inverseSpacing = Broadcast(1.0f / params_.spacing);
    Neighbourhood seen;
    for (uint32_t j = 0; j < c.count; j += kLanes) {
        const Lanes dx = Load(c.x, j) - x, dy = Load(c.y, j) - y, dz = Load(c.z, j) - z;
        const Lanes d2 = dx * dx + dy * dy + dz * dz;
        const Lanes in = _mm_and_ps(_mm_cmplt_ps(d2, near2), one);
        seen.count += in;
        seen.sumVX += in * Load(c.vx, j);
        seen.sumVY += in * Load(c.vy, j);
        seen.sumVZ += in * Load(c.vz, j);
        seen.sumX += in * dx;
        seen.sumY += in * dy;
        seen.sumZ += in * dz;
        // (spacing - d) / (spacing d) along the offset, below the spacing;
        // the bird itself has no offset to push along.
        const Lanes d = _mm_sqrt_ps(d2);
        const Lanes push =
            _mm_max_ps(spacing - d, zero) * inverseSpacing / _mm_max_ps(d, tiny);
        seen.sepX -= dx * push;
        seen.sepY -= dy * push;
        seen.sepZ -= dz * push;
    }
    // The bird itself, when it was gathered, counts once and adds its own
    // velocity: both are taken off.
    const float self = k >= c.ownBegin && k < c.ownEnd ? 1.0f : 0.0f;
    const float count = LaneSum(seen.count) - self;
    const float sumVX = LaneSum(seen.sumVX) - self * vx;
    const float sumVY = LaneSum(seen.sumVY) - self * vy;
    const float sumVZ = LaneSum(seen.sumVZ) - self * vz;
    const float speed = params_.speed;
    float ax = 0, ay = 0, az = 0;
    if (count > 0) {
        const float inverse = 1.0f / count;
        const float separation = params_.separation * kSeparationGain * speed;
        const float alignment = params_.alignment;
        const float cohesion = params_.cohesion * speed * inverse / neighbourRadius_;
        ax += separation * LaneSum(seen.sepX) + alignment * (sumVX * inverse - vx) +
              cohesion * LaneSum(seen.sumX);
        ay += separation * LaneSum(seen.sepY) + alignment * (sumVY * inverse - vy) +
              cohesion * LaneSum(seen.sumY);
        az += separation * LaneSum(seen.sepZ) + alignment * (sumVZ * inverse - vz) +
              cohesion * LaneSum(seen.sumZ);
    }
    // Held to the ball of the flock's size: a pull towards the attractor
    // that is slight near it and grows with the square of the distance.
    const float hx = params_.attractor[0] - px, hy = params_.attractor[1] - py,
                hz = params_.attractor[2] - pz;
    const float hold = speed * Length(hx, hy, hz) / (params_.size * params_.size);
    ax += hold * hx;
    ay += hold * hy;
    az += hold * hz;

    const float step = kResponse * kStepSeconds;
    float nx = vx + ax * step, ny = vy + ay * step, nz = vz + az * step;
    const float length = Length(nx, ny, nz);
    if (length > 0) {
        float wanted = std::min(std::max(length, kSlowest * speed), kFastest * speed);
        wanted += (speed - wanted) * kSpeedRecovery * kStepSeconds;
        const float scale = wanted / length;
        nx *= scale;
        ny *= scale;
        nz *= scale;
    }
    velocity[0] = nx;
    velocity[1] = ny;
    velocity[2] = nz;
}

// A part's birds are a stretch of sorted places; a part that begins within
// a cell gathers that cell's candidates again, the same ones in the same
// order, so every bird sees what it would see in a step of one part.
void Boids::SteerRange(uint32_t begin, uint32_t end, Candidates& c)
{
    const size_t room = kMostCandidates + kLanes;
    for (std::vector<float>* lane : {&c.x, &c.y, &c.z, &c.vx, &c.vy, &c.vz})
        lane->resize(room);
    for (uint32_t k = begin; k < end; ++k) {
        const NeighbourGrid::Cell cell = grid_.CellOfSorted(k);
        if (k == begin || !(cell == grid_.CellOfSorted(k - 1)))
            Gather(cell, c);
        Steer(k, c, &nextVelocities_[3 * static_cast<size_t>(k)]);
    }
}

class Boids::SteerBirds : public StepTeam::Work {
public:
    explicit SteerBirds(Boids& boids) : boids_(boids) {}

    void Part(uint32_t part, uint32_t parts) override
    {
        const uint64_t count = static_cast<uint64_t>(boids_.params_.count);
        boids_.SteerRange(static_cast<uint32_t>(count * part / parts),
                          static_cast<uint32_t>(count * (part + 1) / parts),
                          boids_.candidates_[part]);
    }

private:
    Boids& boids_;
};

void Boids::Step(StepTeam* team)
{
    const int32_t count = params_.count;
    // A small flock steps in less time than a helper takes to start its part.
    constexpr int32_t kBirdsWorthATeam = 64;
    if (count < kBirdsWorthATeam)
        team = nullptr;
    SortByCell();
    nextVelocities_.resize(3 * static_cast<size_t>(count));
    const uint32_t parts = team ? team->Parts() : 1;
    if (candidates_.size() < parts)
        candidates_.resize(parts);
    SteerBirds steer(*this);
    if (team)
        team->Run(steer);
    else
        steer.Part(0, 1);
    const std::vector<int32_t>& order = grid_.Sorted();
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
        const size_t i = 3 * static_cast<size_t>(order[k]);
        for (size_t axis = 0; axis < 3; ++axis) {
            const float velocity = nextVelocities_[3 * k + axis];
            state_.velocities[i + axis] = velocity;
            state_.positions[i + axis] += velocity * kStepSeconds;
        }
    }
    ++state_.step;
}
