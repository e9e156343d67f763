// The 15 value states: set, push and pop with a GL call only on a change.

#include "gl_state_internal.h"

#include "programming_error.h"

int32_t ValueStateIndex(GLStateId id)
{
    const auto index = static_cast<int32_t>(id);
    if (index < 0 || index >= kGLStateCount) {
        RaiseProgrammingError("GL state id out of range");
    }
    return index;
}

// Stores first and sends afterwards: the blend function reads the current
// entries of both of its factors.
bool SetValueEntry(GLStateCache& cache, int32_t index, uint32_t value)
{
    uint32_t& current = cache.values[index][cache.valueTop[index]];
    // An equal value returns here, so the caller counts an operation that sent nothing.
    if (current == value) {
        return false;
    }
    current = value;
    SendValueState(cache, index);
    return true;
}

uint32_t GetGLState(GLStateId id)
{
    const int32_t index = ValueStateIndex(id);
    const GLStateCache& cache = CurrentGLStateCache();
    return cache.values[index][cache.valueTop[index]];
}

void SetGLState(GLStateId id, uint32_t value)
{
    const int32_t index = ValueStateIndex(id);
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache, SetValueEntry(cache, index, value));
}

void PushGLState(GLStateId id, uint32_t value)
{
    const int32_t index = ValueStateIndex(id);
    GLStateCache& cache = CurrentGLStateCache();
    int32_t& top = cache.valueTop[index];
    // The new level goes to top + 1, which must stay below kGLStateStackDepth. Entry 0 holds the
    // base value, so one slot fewer than the depth can be pushed.
    if (top >= kGLStateStackDepth - 1) {
        RaiseProgrammingError("GL state stack overflow");
    }
    // Copied up first so that SetValueEntry compares with the value in force, not a leftover of an
    // earlier push. Pushing 5 over 5 sends nothing but still needs its own pop.
    cache.values[index][top + 1] = cache.values[index][top];
    ++top;
    CountOperation(cache, SetValueEntry(cache, index, value));
}

void PopGLState(GLStateId id)
{
    const int32_t index = ValueStateIndex(id);
    GLStateCache& cache = CurrentGLStateCache();
    int32_t& top = cache.valueTop[index];
    if (top <= 0) {
        RaiseProgrammingError("GL state stack popped at its bottom");
    }
    // Overwrites the top entry while it is still current: with 3 below 7, the 7 becomes 3 and is
    // sent. Lowering top first would compare 3 with itself and send nothing.
    CountOperation(cache, SetValueEntry(cache, index, cache.values[index][top - 1]));
    --top;
}

void ResendGLState(GLStateId id)
{
    const int32_t index = ValueStateIndex(id);
    SendValueState(CurrentGLStateCache(), index);
}
