/*
 * Loads the keys for a demo's sync tracks from the file its settings name, and turns every
 * shortfall into a log line so that the demo can still play.
 */
#include "demo_sync_file.h"

#include "log.h"

#include <string>
#include <vector>

void ReadDemoSyncFile(Demo& demo)
{
    SyncTracks& tracks = *demo.syncTracks;
    // Tested first, so a demo without tracks gets no message about a missing SyncFile.
    if (tracks.Count() == 0)
        return;
    const std::string& path = demo.settings.syncFile;
    if (path.empty()) {
        LogMessage("The description has track parameters but no SyncFile: they read 0 until a "
                   "sync editor gives them keys\n");
        return;
    }
    std::string error;
    std::vector<int32_t> absent;
    if (!ReadSyncFile(path, tracks, error, absent)) {
        LogMessage(("The sync file could not be read, so its tracks read 0: " + error + "\n")
                       .c_str());
        return;
    }
    for (const int32_t track : absent)
        LogMessage(("The sync file " + path + " has no track \"" + tracks.Name(track) +
                    "\": it reads 0\n")
                       .c_str());
}
