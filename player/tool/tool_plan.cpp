/*
 * Fills a start-up plan with two callbacks: one clears the full-screen flag, the other runs a
 * ToolSession and returns its result.
 */
#include "tool_plan.h"

#include "sync_editor_remote.h"
#include "tool_session.h"

#include <SDL.h>

StartupPlan ToolPlan(const CommandLine& options)
{
    StartupPlan plan;
    plan.adjustDisplay = [](DisplayConfig& config) { config.videoFlags &= ~SDL_FULLSCREEN; };
    plan.playTimeline = [&options](Demo& demo, StartupState& state) {
        ToolSession session(options, demo, state);
        const std::unique_ptr<ToolRemote> remote = MakeSyncEditorRemote(options, demo);
        // The session gets a bare pointer; remote keeps ownership and lives until Run() has
        // returned.
        session.SetRemote(remote.get());
        return session.Run();
    };
    return plan;
}
