#pragma once

class FlockLibrary;

// A text of this form names a music file whose beats become a beat of that
// name: "beats:music.ogg" is the beat of music.ogg (a path relative to the
// demo's working directory).
constexpr char kMusicBeatPrefix[] = "beats:";

// Finds the beats of every music file that a text of the text table names,
// from the cache beside the file when it is up to date, and makes them the
// library's beats. A file that cannot be read, or that has no steady beat,
// gives a line in the log and no beat.
void LoadMusicBeats(FlockLibrary& library);
