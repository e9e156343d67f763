#include "sync_tracks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* InterpolationNumber(SyncInterpolation interpolation)
{
    static const char* const kNumbers[] = {"0", "1", "2", "3"};
    return kNumbers[static_cast<uint8_t>(interpolation) & 3];
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The editor's rows must cover every key.
uint32_t RowsCovering(const SyncTracks& tracks)
{
    uint32_t rows = 128;
    for (int32_t t = 0; t < tracks.Count(); ++t)
        if (!tracks.Keys(t).empty() && tracks.Keys(t).back().row >= rows)
            rows = tracks.Keys(t).back().row + 1;
    return rows;
}

bool WriteTracks(std::FILE* file, const SyncTracks& tracks)
{
    std::fprintf(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sync rows=\"%u\">\n<tracks>\n",
                 RowsCovering(tracks));
    for (int32_t t = 0; t < tracks.Count(); ++t) {
        std::fprintf(file, "<track name=\"%s\">\n", Escaped(tracks.Name(t)).c_str());
        for (const SyncKey& key : tracks.Keys(t))
            std::fprintf(file, "<key row=\"%u\" value=\"%.9g\" interpolation=\"%s\"/>\n", key.row,
                         key.value, InterpolationNumber(key.interpolation));
        std::fprintf(file, "</track>\n");
    }
    return std::fprintf(file, "</tracks>\n</sync>\n") > 0;
}

}  // namespace

bool WriteSyncFile(const std::string& path, const SyncTracks& tracks, std::string& error)
{
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteTracks(file, tracks);
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
