#pragma once

// The push, pop and set steps shared by the stacks other than the value
// states. Each step returns whether it sent anything to OpenGL.

#include "gl_state_cache.h"
#include "programming_error.h"

template <typename Entry>
struct EntryStack {
    Entry* entries;
    int32_t& top;
    const char* overflowMessage;
    const char* underflowMessage;
};

// The new entry is sent only when it differs from the one below it.
template <typename Entry, typename Send>
bool PushStackEntry(EntryStack<Entry> stack, const Entry& value, Send send)
{
    if (stack.top >= kGLStateStackDepth - 1) {
        RaiseProgrammingError(stack.overflowMessage);
    }
    ++stack.top;
    const bool changed = value != stack.entries[stack.top - 1];
    if (changed) {
        send(value);
    }
    stack.entries[stack.top] = value;
    return changed;
}

// The restored entry is sent only when it differs from the popped one.
template <typename Entry, typename Send>
bool PopStackEntry(EntryStack<Entry> stack, Send send)
{
    if (stack.top <= 0) {
        RaiseProgrammingError(stack.underflowMessage);
    }
    const Entry popped = stack.entries[stack.top];
    --stack.top;
    const Entry& restored = stack.entries[stack.top];
    const bool changed = restored != popped;
    if (changed) {
        send(restored);
    }
    return changed;
}

template <typename Entry, typename Send>
bool SetStackEntry(EntryStack<Entry> stack, const Entry& value, Send send)
{
    Entry& current = stack.entries[stack.top];
    if (value == current) {
        return false;
    }
    send(value);
    current = value;
    return true;
}
