#include "sync_editor_remote.h"

#include "sync_link.h"

namespace {

class SyncEditorRemote : public ToolRemote {
public:
    SyncEditorRemote(const SyncLinkSettings& settings, SyncTracks& tracks)
        : link_(settings, tracks)
    {
    }

    RemoteRequests Follow(uint32_t t, bool paused) override
    {
        const SyncLinkRequests asked = link_.Update(t, paused);
        return {asked.seekTo, asked.paused};
    }

    // A reload reads the keys from the file again: the editor's must
    // replace them once more.
    void DemoReloaded() override { link_.Reconnect(); }

private:
    SyncLink link_;
};

}  // namespace

std::unique_ptr<ToolRemote> MakeSyncEditorRemote(const CommandLine& options, Demo& demo)
{
    if (!options.syncAddress)
        return nullptr;
    SyncLinkSettings settings;
    settings.address = *options.syncAddress;
    settings.rowsPerMinute = demo.settings.syncRowsPerMinute;
    settings.syncFile = demo.settings.syncFile;
    return std::make_unique<SyncEditorRemote>(settings, demo.syncTracks);
}
