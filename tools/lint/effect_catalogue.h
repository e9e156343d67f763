#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the linter knows of a library's effects, read from the library's
// catalogue (LIBRARY.effects.xml beside it): each effect's word count and
// the words that name something (a group, a texture, a swarm, a beat) by
// the index of a text.

// When a name word is read as a text index.
enum class NameUse {
    Always,                // every value is looked up
    ZeroMeansWorld,        // 0 stands for the world and is not looked up
    WhenFlagSet,           // looked up only while the word flagWord is not 0
    ListUntilNotPositive,  // one of a list of words that ends at the first word <= 0
};

// Whether an effect brings a named resource into being or reads one.
enum class ResourceUse { Makes, Uses };

struct NameWord {
    uint32_t word;        // counted from 1, as the libraries' tables count
    std::string meaning;  // what it names, for the report
    NameUse use = NameUse::Always;
    uint32_t flagWord = 0;  // for WhenFlagSet
    std::string resource;   // "group", "swarm", "beat", "texture"
    ResourceUse resourceUse = ResourceUse::Uses;
};

struct EffectWords {
    std::string function;         // the exported name
    uint32_t wordCount = 0;       // every word, names or not
    std::vector<NameWord> names;  // in word order
};

struct EffectCatalogue {
    std::vector<EffectWords> effects;

    // The effect of that name, or null.
    const EffectWords* Find(const std::string& function) const;
};

// Reads the catalogue at path; on failure, false with the reason in error.
// Needs an initialised XML platform.
bool ReadEffectCatalogue(const std::string& path, EffectCatalogue& catalogue,
                         std::string& error);
