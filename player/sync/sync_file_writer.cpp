#include "sync_tracks.h"

#include "sync_file_format.h"
#include "sync_file_merge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::string EscapedAttribute(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string SyncDocument(const SyncTracks& tracks)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sync rows=\"" +
                      std::to_string(std::max(kEditorDefaultRows, RowsTheKeysNeed(tracks))) + "\">\n<tracks>\n";
    for (int32_t i = 0; i < tracks.Count(); ++i) {
        xml += "<track name=\"" + EscapedAttribute(tracks.Name(i)) + "\">\n";
        for (const SyncKey& key : tracks.Keys(i))
            xml += "<key row=\"" + std::to_string(key.row) + "\" value=\"" +
                   SyncValueText(key.value) + "\" interpolation=\"" +
                   std::to_string(static_cast<int>(key.interpolation)) + "\"/>\n";
        xml += "</track>\n";
    }
    return xml + "</tracks>\n</sync>\n";
}

bool WriteAll(int file, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(file, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A file of the editor's keeps what it holds beyond the store's tracks; one
// that does not read as the editor's is left alone rather than lost.
bool DocumentToSave(const std::string& path, const SyncTracks& tracks, std::string& document,
                    std::string& error)
{
    if (access(path.c_str(), R_OK) != 0) {
        if (errno == ENOENT) {
            document = SyncDocument(tracks);
            return true;
        }
        error = path + ": left as it is, as it cannot be read: " + std::strerror(errno);
        return false;
    }
    try {
        document = SyncDocumentMergedInto(path, tracks);
        return true;
    } catch (const std::exception& failure) {
        error = path + ": left as it is, as it does not read as a sync editor's file: " +
                failure.what();
        return false;
    }
}

}  // namespace

// A reader of the file sees the old tracks or the new, never half of them:
// the document goes to a temporary file beside it, which then replaces it.
bool WriteSyncFile(const std::string& path, const SyncTracks& tracks, std::string& error)
{
    std::string document;
    if (!DocumentToSave(path, tracks, document, error))
        return false;
    std::string temporary = path + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) {
        error = path + ": cannot write beside it: " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file for its owner alone; a saved file keeps the
    // permissions of the one it replaces.
    struct stat old {};
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const bool written =
        fchmod(file, mode) == 0 && WriteAll(file, document) && fsync(file) == 0;
    const int failure = errno;
    const bool closed = close(file) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written: " + std::strerror(written && closed ? errno : failure);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
