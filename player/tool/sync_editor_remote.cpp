#include "sync_editor_remote.h"

#include "sync_link.h"

namespace {

SyncLinkSettings LinkSettings(const std::string& address, const Demo& demo)
{
    SyncLinkSettings settings;
    settings.address = address;
    settings.rowsPerMinute = demo.settings.syncRowsPerMinute;
    settings.syncFile = demo.settings.syncFile;
    return settings;
}

class SyncEditorRemote : public ToolRemote {
public:
    SyncEditorRemote(const std::string& address, Demo& demo)
        : address_(address), demo_(demo), link_(MakeLink())
    {
    }

    RemoteRequests Follow(uint32_t t, bool paused) override
    {
        const SyncLinkRequests asked = link_->Update(t, paused);
        return {asked.seekTo, asked.paused, asked.keysChanged};
    }

    // A reload brings a new store with the file's keys, and perhaps new
    // settings: a new link asks the editor for every track again.
    void DemoReloaded() override { link_ = MakeLink(); }

private:
    std::unique_ptr<SyncLink> MakeLink()
    {
        return std::make_unique<SyncLink>(LinkSettings(address_, demo_), *demo_.syncTracks);
    }

    std::string address_;
    Demo& demo_;
    std::unique_ptr<SyncLink> link_;
};

}  // namespace

std::unique_ptr<ToolRemote> MakeSyncEditorRemote(const CommandLine& options, Demo& demo)
{
    if (!options.syncAddress)
        return nullptr;
    return std::make_unique<SyncEditorRemote>(*options.syncAddress, demo);
}
