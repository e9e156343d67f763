#pragma once

#include "lint_checks.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// An event's word that makes or reads a named resource.
struct ResourceWord {
    std::size_t track;
    std::size_t event;
    uint32_t start;  // the event's, active from start to end inclusive
    uint32_t end;
    uint64_t line;
    std::string what;     // "word 2 (swarm) of ShowRibbons3D in event 0 of track 3"
    std::string calling;  // "ShowRibbons3D in event 0 of track 3"
};

// By resource kind ("group", "swarm", "beat", "texture") and text index.
using ResourceKey = std::pair<std::string, int32_t>;

// What the catalogued events make and read, name words and beat curves.
struct ResourceUses {
    std::map<ResourceKey, std::vector<ResourceWord>> makers;
    std::vector<std::pair<ResourceKey, ResourceWord>> readers;
};

ResourceUses CollectResourceUses(const LintSubject& subject);

// "the group stage", or the index when it is no text.
std::string ResourceName(const LintSubject& subject, const ResourceKey& key);
