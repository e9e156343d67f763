#pragma once

// What the reader and the writer of the editor's saved file share: how the
// file is parsed, where its tracks are, how a value is printed and how
// Xerces' failures are told.

#include "hardened_dom_parser.h"
#include "sync_tracks.h"
#include "xml_dom_helpers.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// The editor shows this many rows unless the keys need more.
constexpr uint32_t kEditorDefaultRows = 128;

// The rows the keys of every track need: one past the last key.
uint32_t RowsTheKeysNeed(const SyncTracks& tracks);

// Nine significant digits read back to the same float, so a demo played from
// the file gives the values the editor gave it, to the bit.
std::string SyncValueText(float value);

// The root element of the XML file at path, in a document that parser owns;
// a std::runtime_error says why there is none. Needs an initialised XML
// platform.
xercesc::DOMElement& ParseSyncDocument(HardenedDomParser& parser, const std::string& path);

// The elements that hold the tracks: the editor saves
// <sync><tracks><track/>...</tracks></sync>, and its older versions saved
// <tracks><track/>...</tracks>, which it still opens. Another root is no
// editor's file (a std::runtime_error). Element is DOMElement or a const one.
template <typename Element>
std::vector<Element*> TrackLists(Element& root)
{
    if (xercesc::XMLString::equals(root.getTagName(), u"tracks"))
        return {&root};
    if (xercesc::XMLString::equals(root.getTagName(), u"sync"))
        return ElementChildren(root, u"tracks");
    throw std::runtime_error("not a sync editor's file (its root is " +
                             ToUtf8(root.getTagName()) + ", neither sync nor tracks)");
}

// What work returns; Xerces' own exceptions become a std::runtime_error,
// translated while the platform that owns their memory is still up.
template <typename Work>
auto TranslatingXercesFailures(Work&& work) -> decltype(work())
{
    try {
        return work();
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
