#pragma once

// The named beats of the library, handed out as 'BEAT' resources: those of
// the music files named at start-up, and those that MakeBeat events define.
// A beat stays, at the same address, until the library quits.

#include "morvex.h"
#include "named_table.h"

#include <string>

class NamedBeat {
public:
    explicit NamedBeat(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const void* DefinedBy() const { return definedBy; }

    BeatResource resource{};
    const void* definedBy = nullptr;  // the slot of the event defining it now
    bool fromMusic = false;           // found in a music file; no event may redefine it

private:
    std::string name_;
};

using BeatTable = NamedTable<NamedBeat>;
