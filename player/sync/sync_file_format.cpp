/*
 * Turns a path into the root element of a parsed XML document, prints key values as text and finds
 * how many rows the keys span. The functions share no state, but the returned element lives only
 * as long as the parser's document.
 */
#include "sync_file_format.h"

#include <sys/stat.h>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/util/TransService.hpp>

#include <algorithm>
#include <cstdio>

uint32_t RowsTheKeysNeed(const SyncTracks& tracks)
{
    uint32_t rows = 0;
    for (int32_t i = 0; i < tracks.Count(); ++i) {
        // Looks only at the last key, so keys must be in ascending row order: a last key at row
        // 200 gives 201, and no keys give 0.
        if (!tracks.Keys(i).empty())
            rows = std::max(rows, tracks.Keys(i).back().row + 1);
    }
    return rows;
}

std::string SyncValueText(float value)
{
    // The longest finite result, such as -1.17549435e-38, takes 16 bytes with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

xercesc::DOMElement& ParseSyncDocument(HardenedDomParser& parser, const std::string& path)
{
    // A folder or a device in its place is refused here: the parser's own
    // failure to read one loses memory of its own.
    struct stat status {};
    // A path that stat cannot find passes this check and is left to the parser to report.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw std::runtime_error("it is not a file");
    const xercesc::TranscodeFromStr widePath(reinterpret_cast<const XMLByte*>(path.c_str()),
                                             path.size(), "UTF-8");
    // A local file, never a URL.
    const xercesc::LocalFileInputSource source(widePath.str());
    parser.Get().parse(source);
    // Errors can be recorded without parse throwing, so a document alone does not prove success.
    if (parser.Get().getErrorCount() > 0 || !parser.Get().getDocument())
        throw std::runtime_error(parser.FirstError().Found() ? parser.FirstError().Text()
                                                            : "not an XML file");
    xercesc::DOMElement* root = parser.Get().getDocument()->getDocumentElement();
    if (!root)
        throw std::runtime_error("not a sync editor's file (no element)");
    return *root;
}
