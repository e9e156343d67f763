#include "boids.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStepSeconds = kFlockStepMs * 0.001f;
// How quickly a bird answers its rules: the inverse of a reaction time.
constexpr float kResponse = 4.0f;
// How quickly a bird's speed returns to the cruising speed, per second, and
// the bounds it always keeps, as fractions of the cruising speed.
constexpr float kSpeedRecovery = 2.0f;
constexpr float kSlowest = 0.5f;
constexpr float kFastest = 1.5f;
// The neighbours a bird heeds at most; in a dense clump it heeds the first
// found, so that a step costs the same however crowded the flock is.
constexpr int32_t kMostNeighbours = 32;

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

}  // namespace

Boids::Boids(const FlockParams& params) : params_(params), neighbourRadius_(2 * params.spacing)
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

// The new velocity of the bird at sorted place k, from the flock as it was
// before this step.
void Boids::Steer(uint32_t k, float* velocity) const
{
    const float px = sortedX_[k], py = sortedY_[k], pz = sortedZ_[k];
    const float vx = sortedVX_[k], vy = sortedVY_[k], vz = sortedVZ_[k];
    const float spacing = params_.spacing;
    const float near2 = neighbourRadius_ * neighbourRadius_;
    const float spacing2 = spacing * spacing;
    float sepX = 0, sepY = 0, sepZ = 0;
    float sumVX = 0, sumVY = 0, sumVZ = 0;
    float sumX = 0, sumY = 0, sumZ = 0;
    int32_t neighbours = 0;
    uint32_t ranges[27][2];
    const int32_t rangeCount = grid_.RangesNear(px, py, pz, ranges);
    for (int32_t r = 0; r < rangeCount && neighbours < kMostNeighbours; ++r) {
        for (uint32_t j = ranges[r][0]; j < ranges[r][1]; ++j) {
            const float dx = sortedX_[j] - px, dy = sortedY_[j] - py, dz = sortedZ_[j] - pz;
            const float d2 = dx * dx + dy * dy + dz * dz;
            if (d2 >= near2 || j == k)
                continue;
            sumVX += sortedVX_[j];
            sumVY += sortedVY_[j];
            sumVZ += sortedVZ_[j];
            sumX += dx;
            sumY += dy;
            sumZ += dz;
            if (d2 < spacing2 && d2 > 0) {
                const float d = std::sqrt(d2);
                const float push = (spacing - d) / (spacing * d);
                sepX -= dx * push;
                sepY -= dy * push;
                sepZ -= dz * push;
            }
            if (++neighbours == kMostNeighbours)
                break;
        }
    }
    const float speed = params_.speed;
    float ax = 0, ay = 0, az = 0;
    if (neighbours > 0) {
        const float inverse = 1.0f / static_cast<float>(neighbours);
        const float separation = params_.separation * speed;
        const float alignment = params_.alignment;
        const float cohesion = params_.cohesion * speed * inverse / neighbourRadius_;
        ax += separation * sepX + alignment * (sumVX * inverse - vx) + cohesion * sumX;
        ay += separation * sepY + alignment * (sumVY * inverse - vy) + cohesion * sumY;
        az += separation * sepZ + alignment * (sumVZ * inverse - vz) + cohesion * sumZ;
    }
    // Held to the ball of the flock's size: a pull that grows with the
    // distance from the attractor.
    const float hold = speed / params_.size;
    ax += hold * (params_.attractor[0] - px);
    ay += hold * (params_.attractor[1] - py);
    az += hold * (params_.attractor[2] - pz);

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

void Boids::Step()
{
    const int32_t count = params_.count;
    SortByCell();
    nextVelocities_.resize(3 * static_cast<size_t>(count));
    const std::vector<int32_t>& order = grid_.Sorted();
    for (int32_t k = 0; k < count; ++k)
        Steer(static_cast<uint32_t>(k), &nextVelocities_[3 * static_cast<size_t>(order[k])]);
    for (size_t i = 0; i < 3 * static_cast<size_t>(count); ++i) {
        state_.velocities[i] = nextVelocities_[i];
        state_.positions[i] += nextVelocities_[i] * kStepSeconds;
    }
    ++state_.step;
}
