#include "sync_file_merge.h"

#include "sync_file_format.h"
#include "xml_platform_session.h"

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLChar.hpp>

#include <algorithm>
#include <charconv>
#include <memory>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

void SetAttribute(DOMElement& element, const XMLCh* name, const std::string& utf8)
{
    const xercesc::TranscodeFromStr value(reinterpret_cast<const XMLByte*>(utf8.c_str()),
                                          utf8.size(), "UTF-8");
    element.setAttribute(name, value.str());
}

// A line break after each element that the store writes, as in a file the
// player writes new.
void AppendWithLineBreak(DOMElement& parent, DOMNode& child)
{
    parent.appendChild(&child);
    parent.appendChild(parent.getOwnerDocument()->createTextNode(u"\n"));
}

bool IsKeyOrWhiteSpace(const DOMNode& node)
{
    if (node.getNodeType() == DOMNode::TEXT_NODE)
        return xercesc::XMLChar1_0::isAllSpaces(node.getNodeValue(),
                                                xercesc::XMLString::stringLen(node.getNodeValue()));
    return node.getNodeType() == DOMNode::ELEMENT_NODE &&
           xercesc::XMLString::equals(node.getNodeName(), u"key");
}

// The track's attributes (the editor's colour, say) and any other child stay.
void RemoveKeys(DOMElement& track)
{
    DOMNode* node = track.getFirstChild();
    while (node) {
        DOMNode* next = node->getNextSibling();
        if (IsKeyOrWhiteSpace(*node))
            track.removeChild(node)->release();
        node = next;
    }
}

void PutKeys(DOMElement& track, const std::vector<SyncKey>& keys)
{
    RemoveKeys(track);
    track.appendChild(track.getOwnerDocument()->createTextNode(u"\n"));
    for (const SyncKey& key : keys) {
        DOMElement* element = track.getOwnerDocument()->createElement(u"key");
        SetAttribute(*element, u"row", std::to_string(key.row));
        SetAttribute(*element, u"value", SyncValueText(key.value));
        SetAttribute(*element, u"interpolation",
                     std::to_string(static_cast<int>(key.interpolation)));
        AppendWithLineBreak(track, *element);
    }
}

// Where a track the file lacks goes: its first <tracks>, or a new one.
DOMElement& ListForNewTracks(DOMElement& root, const std::vector<DOMElement*>& lists)
{
    if (!lists.empty())
        return *lists.front();
    DOMElement* list = root.getOwnerDocument()->createElement(u"tracks");
    list->appendChild(root.getOwnerDocument()->createTextNode(u"\n"));
    AppendWithLineBreak(root, *list);
    return *list;
}

// The reader joins the keys of tracks of the same name, so only the first
// keeps keys: the file reads back to the store's keys. Says which tracks of
// the store the file holds.
std::vector<bool> ReplaceTheFilesTracks(const std::vector<DOMElement*>& lists,
                                        const SyncTracks& tracks)
{
    std::vector<bool> inFile(static_cast<std::size_t>(tracks.Count()), false);
    for (DOMElement* list : lists) {
        for (DOMElement* element : ElementChildren(*list, u"track")) {
            const int32_t index = tracks.Find(ToUtf8(AttributeValue(*element, u"name")));
            if (index < 0)
                continue;
            const auto i = static_cast<std::size_t>(index);
            PutKeys(*element, inFile[i] ? std::vector<SyncKey>{} : tracks.Keys(index));
            inFile[i] = true;
        }
    }
    return inFile;
}

void AddTracksTheFileLacks(DOMElement& root, const std::vector<DOMElement*>& lists,
                           const SyncTracks& tracks, const std::vector<bool>& inFile)
{
    DOMElement* list = nullptr;
    for (int32_t index = 0; index < tracks.Count(); ++index) {
        if (inFile[static_cast<std::size_t>(index)])
            continue;
        if (!list)
            list = &ListForNewTracks(root, lists);
        DOMElement* track = root.getOwnerDocument()->createElement(u"track");
        SetAttribute(*track, u"name", tracks.Name(index));
        PutKeys(*track, tracks.Keys(index));
        AppendWithLineBreak(*list, *track);
    }
}

void PutTracks(DOMElement& root, const SyncTracks& tracks)
{
    const std::vector<DOMElement*> lists = TrackLists(root);
    AddTracksTheFileLacks(root, lists, tracks, ReplaceTheFilesTracks(lists, tracks));
}

// The rows the file says, 0 when they are no number; without the attribute
// the editor shows its default.
uint32_t RowsOfTheFile(const DOMElement& root)
{
    const XMLCh* said = AttributeValue(root, u"rows");
    if (!said)
        return kEditorDefaultRows;
    const std::string text = ToUtf8(said);
    uint32_t rows = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, rows);
    return failure == std::errc() && stop == end ? rows : 0;
}

void RaiseRowsForTheKeys(DOMElement& root, const SyncTracks& tracks)
{
    const uint32_t needed = RowsTheKeysNeed(tracks);
    if (needed > RowsOfTheFile(root))
        SetAttribute(root, u"rows", std::to_string(std::max(needed, kEditorDefaultRows)));
}

struct Releasing {
    template <typename T>
    void operator()(T* object) const { object->release(); }
};

// The document as it stands, in UTF-8; its nodes are written as they are,
// white space and comments included.
std::string Serialized(const DOMDocument& document)
{
    xercesc::DOMImplementationLS* implementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
    const std::unique_ptr<xercesc::DOMLSSerializer, Releasing> serializer(
        implementation->createLSSerializer());
    const std::unique_ptr<xercesc::DOMLSOutput, Releasing> output(
        implementation->createLSOutput());
    xercesc::MemBufFormatTarget target;
    output->setByteStream(&target);
    output->setEncoding(u"UTF-8");
    if (!serializer->write(&document, output.get()))
        throw std::runtime_error("cannot be put into XML again");
    return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

std::string Merged(const std::string& path, const SyncTracks& tracks)
{
    HardenedDomParser parser;
    DOMElement& root = ParseSyncDocument(parser, path);
    PutTracks(root, tracks);
    RaiseRowsForTheKeys(root, tracks);
    return Serialized(*root.getOwnerDocument());
}

}  // namespace

std::string SyncDocumentMergedInto(const std::string& path, const SyncTracks& tracks)
{
    const XmlPlatformSession platform;
    return TranslatingXercesFailures([&] { return Merged(path, tracks); });
}
