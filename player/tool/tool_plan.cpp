#include "tool_plan.h"

#include "tool_session.h"

#include <SDL.h>

StartupPlan ToolPlan(const CommandLine& options)
{
    StartupPlan plan;
    plan.adjustDisplay = [](DisplayConfig& config) { config.videoFlags &= ~SDL_FULLSCREEN; };
    plan.playTimeline = [&options](Demo& demo, StartupState& state) {
        ToolSession session(options, demo, state);
        return session.Run();
    };
    return plan;
}
