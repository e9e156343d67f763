#include "sync_tracks.h"

#include "sync_file_format.h"
#include "xml_platform_session.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <system_error>

using xercesc::DOMElement;

namespace {

// A track of the file as read, before it replaces the store's keys.
struct FileTrack {
    int32_t index;  // in the store
    std::vector<SyncKey> keys;
};

// The whole attribute as a number of type T, or a failure that names it.
template <typename T>
T NumberAttribute(const DOMElement& element, const XMLCh* name, const std::string& where)
{
    const std::string text = ToUtf8(AttributeValue(element, name));
    T number{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts no leading space or plus sign. It may stop early
    // without an error, hence the test that stop reached the end: "1.5" read as a uint32_t stops
    // at the point and is refused, as is "-1".
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    if (text.empty() || failure != std::errc() || stop != end)
        throw std::runtime_error(where + ": " + ToUtf8(name) + "=\"" + text +
                                 "\" is not a number of the editor's");
    return number;
}

SyncKey ReadKey(const DOMElement& element, const std::string& where)
{
    SyncKey key{};
    // The row is read first so that the messages about the other two attributes can say which key
    // is wrong.
    key.row = NumberAttribute<uint32_t>(element, u"row", where);
    const std::string keyWhere = where + ", key at row " + std::to_string(key.row);
    key.value = NumberAttribute<float>(element, u"value", keyWhere);
    const auto interpolation = NumberAttribute<uint32_t>(element, u"interpolation", keyWhere);
    // Checked before the cast, so that the store never receives an interpolation outside the four
    // that SyncTracks can evaluate.
    if (interpolation > static_cast<uint32_t>(SyncInterpolation::kRamp))
        throw std::runtime_error(keyWhere + ": interpolation " + std::to_string(interpolation) +
                                 " is none of 0 (step), 1 (linear), 2 (smooth), 3 (ramp)");
    key.interpolation = static_cast<SyncInterpolation>(interpolation);
    return key;
}

// The tracks of the document that the store names; the others are the
// editor's own business.
std::vector<FileTrack> ReadTracks(const DOMElement& root, const SyncTracks& tracks)
{
    std::vector<FileTrack> found;
    for (const DOMElement* list : TrackLists(root)) {
        for (const DOMElement* element : ElementChildren(*list, u"track")) {
            const std::string name = ToUtf8(AttributeValue(*element, u"name"));
            const int32_t index = tracks.Find(name);
            if (index < 0)
                continue;
            FileTrack& track = found.emplace_back(FileTrack{index, {}});
            for (const DOMElement* key : ElementChildren(*element, u"key"))
                track.keys.push_back(ReadKey(*key, "track \"" + name + "\""));
        }
    }
    return found;
}

std::vector<FileTrack> ParseSyncFile(const std::string& path, const SyncTracks& tracks)
{
    HardenedDomParser parser;
    return ReadTracks(ParseSyncDocument(parser, path), tracks);
}

}  // namespace

bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error,
                  std::vector<int32_t>& absent)
{
    // Said plainly, where the parser would say it cannot open an entity.
    if (access(path.c_str(), R_OK) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<FileTrack> found;
    try {
        const XmlPlatformSession platform;
        found = TranslatingXercesFailures([&] { return ParseSyncFile(path, tracks); });
    } catch (const std::exception& failure) {
        error = path + ": " + failure.what();
        return false;
    }
    std::vector<bool> inFile(static_cast<std::size_t>(tracks.Count()), false);
    for (const FileTrack& track : found) {
        if (!inFile[static_cast<std::size_t>(track.index)])
            tracks.ClearKeys(track.index);
        inFile[static_cast<std::size_t>(track.index)] = true;
        for (const SyncKey& key : track.keys)
            tracks.SetKey(track.index, key);
    }
    absent.clear();
    for (int32_t i = 0; i < tracks.Count(); ++i) {
        if (!inFile[static_cast<std::size_t>(i)])
            absent.push_back(i);
    }
    return true;
}

bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error)
{
    std::vector<int32_t> absent;
    return ReadSyncFile(path, tracks, error, absent);
}
