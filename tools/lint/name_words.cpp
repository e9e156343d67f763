#include "name_words.h"

namespace {

// first, then the words from to last as a list that ends at its first word
// <= 0.
std::vector<NameWord> WithList(const NameWord& first, uint32_t from, uint32_t last,
                               const char* meaning)
{
    std::vector<NameWord> words{first};
    for (uint32_t word = from; word <= last; ++word)
        words.push_back({word, meaning, NameUse::ListUntilNotPositive});
    return words;
}

// The one table: every library's functions with name words, each library's
// taken from its documentation. A function that names nothing is left out.
const std::vector<FunctionNameWords>& AllNameWords()
{
    constexpr NameUse kWorld = NameUse::ZeroMeansWorld;
    static const std::vector<FunctionNameWords> all{
        // Kelvane.so: docs/kelvane.md, kelvane/library/kelvane_exports.h.
        {"Kelvane.so", "Make3DGroup", {{1, "group name"}, {10, "parent group", kWorld}}},
        {"Kelvane.so", "Make3DKaleido", {{1, "group name"}, {10, "parent group", kWorld}}},
        {"Kelvane.so", "MakeSwarmGroup",
         {{1, "group name"}, {2, "swarm"}, {11, "parent group", kWorld}}},
        {"Kelvane.so", "CopyGroupToGroups",
         WithList({1, "source group"}, 2, 13, "destination group")},
        {"Kelvane.so", "Rectangle3D", {{17, "group"}}},
        {"Kelvane.so", "ShowRibbons3D", {{1, "swarm"}, {15, "group"}}},
        {"Kelvane.so", "Show3D", {{2, "texture name", NameUse::WhenFlagSet, 1}}},
        // Flock.so: docs/flock.md, flock/library/flock_exports.h.
        {"Flock.so", "MakeSwarm", {{1, "swarm name"}}},
        {"Flock.so", "MakeBeat", {{1, "beat name"}}},
        {"Flock.so", "ShowTexture", {{1, "texture name"}}},
    };
    return all;
}

std::string WithoutFolder(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const FunctionNameWords* FindNameWords(const std::string& libraryFile,
                                       const std::string& function)
{
    const std::string file = WithoutFolder(libraryFile);
    for (const FunctionNameWords& entry : AllNameWords()) {
        if (file == entry.library && function == entry.function)
            return &entry;
    }
    return nullptr;
}
