/*
 * Derives the demo time from SDL's tick count less a base, and from a frozen value while paused.
 */
#include "tool_clock.h"

#include <SDL.h>

ToolClock::ToolClock(uint32_t start)
{
    MoveTo(start);
}

uint32_t ToolClock::Now() const
{
    return paused_ ? frozen_ : SDL_GetTicks() - base_;
}

void ToolClock::Pause()
{
    if (paused_)
        return;
    // Read before paused_ is set: afterwards Now() would return the old frozen_.
    frozen_ = Now();
    paused_ = true;
}

void ToolClock::Resume()
{
    if (!paused_)
        return;
    paused_ = false;
    MoveTo(frozen_);
}

void ToolClock::MoveTo(uint32_t t)
{
    frozen_ = t;
    // Wraps when t exceeds the ticks; the unsigned subtraction in Now() wraps back and still
    // yields t.
    base_ = SDL_GetTicks() - t;
}
