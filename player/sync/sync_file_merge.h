#pragma once

#include "sync_tracks.h"

#include <string>

// The editor's saved file at path with the store's tracks put in, as the
// whole document to write in its place. The file is the editor's: what it
// holds beyond the store's tracks (other tracks, bookmarks, the attributes of
// a track, its rows) stays. Each track of the store replaces the keys of the
// file's track of that name, where it is, or is added to the file's first
// <tracks>; the rows grow only when the keys need more. A std::runtime_error
// says why the file does not read as a sync editor's file.
std::string SyncDocumentMergedInto(const std::string& path, const SyncTracks& tracks);
