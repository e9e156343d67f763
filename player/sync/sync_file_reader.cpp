#include "sync_tracks.h"

#include "hardened_dom_parser.h"
#include "xml_dom_helpers.h"
#include "xml_platform_session.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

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
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    if (text.empty() || failure != std::errc() || stop != end)
        throw std::runtime_error(where + ": " + ToUtf8(name) + "=\"" + text +
                                 "\" is not a number of the editor's");
    return number;
}

SyncKey ReadKey(const DOMElement& element, const std::string& where)
{
    SyncKey key{};
    key.row = NumberAttribute<uint32_t>(element, u"row", where);
    const std::string keyWhere = where + ", key at row " + std::to_string(key.row);
    key.value = NumberAttribute<float>(element, u"value", keyWhere);
    const auto interpolation = NumberAttribute<uint32_t>(element, u"interpolation", keyWhere);
    if (interpolation > static_cast<uint32_t>(SyncInterpolation::kRamp))
        throw std::runtime_error(keyWhere + ": interpolation " + std::to_string(interpolation) +
                                 " is none of 0 (step), 1 (linear), 2 (smooth), 3 (ramp)");
    key.interpolation = static_cast<SyncInterpolation>(interpolation);
    return key;
}

// The elements that hold the tracks: the editor saves
// <sync><tracks><track/>...</tracks></sync>, and its older versions saved
// <tracks><track/>...</tracks>, which it still opens.
std::vector<const DOMElement*> TrackLists(const DOMElement& root)
{
    if (xercesc::XMLString::equals(root.getTagName(), u"tracks"))
        return {&root};
    if (xercesc::XMLString::equals(root.getTagName(), u"sync"))
        return ElementChildren(root, u"tracks");
    throw std::runtime_error("not a sync editor's file (its root is " +
                             ToUtf8(root.getTagName()) + ", neither sync nor tracks)");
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
    const xercesc::TranscodeFromStr widePath(reinterpret_cast<const XMLByte*>(path.c_str()),
                                             path.size(), "UTF-8");
    // A local file, never a URL.
    const xercesc::LocalFileInputSource source(widePath.str());
    parser.Get().parse(source);
    if (parser.Get().getErrorCount() > 0 || !parser.Get().getDocument())
        throw std::runtime_error(parser.FirstError().Found() ? parser.FirstError().Text()
                                                            : "not an XML file");
    const DOMElement* root = parser.Get().getDocument()->getDocumentElement();
    if (!root)
        throw std::runtime_error("not a sync editor's file (no element)");
    return ReadTracks(*root, tracks);
}

// Xerces' own exceptions are translated while the platform that owns their
// memory is still up.
std::vector<FileTrack> ParseTranslatingFailures(const std::string& path,
                                                const SyncTracks& tracks)
{
    try {
        return ParseSyncFile(path, tracks);
    } catch (const xercesc::XMLException& failure) {
        throw std::runtime_error(ToUtf8(failure.getMessage()));
    } catch (const xercesc::DOMException& failure) {
        throw std::runtime_error(ToUtf8(failure.getMessage()));
    } catch (const xercesc::SAXException& failure) {
        throw std::runtime_error(ToUtf8(failure.getMessage()));
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::runtime_error("out of memory");
    }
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
        found = ParseTranslatingFailures(path, tracks);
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
