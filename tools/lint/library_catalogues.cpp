/*
 * Pairs the libraries a description names with the effect words read from catalogue files on disk,
 * and answers lookups in the resulting map. FindLibraryCatalogues opens a library, asks the loader
 * which file it took, and tries the places derived from that path in order. The two lookup
 * functions work on the finished map alone and open nothing. A library that fails a step is left
 * out of the map, so for them a missing key means that nothing is known of its effects, not that
 * it has none.
 */
#include "library_catalogues.h"

#include "demo.h"
#include "description_places.h"
#include "library_opening.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "Kelvane.so" gives "Kelvane.effects.xml", beside it.
fs::path CatalogueBeside(const fs::path& library)
{
    // stem() drops the last extension only, so "a.b.so" gives "a.b.effects.xml".
    return library.parent_path() / (library.stem().string() + ".effects.xml");
}

// Beside the file as named, then beside the file its links lead to: the
// demo folders link the libraries from the build tree.
std::vector<fs::path> CataloguePlaces(const fs::path& library)
{
    std::vector<fs::path> places{CatalogueBeside(library)};
    std::error_code error;
    // With an error code, canonical does not throw for a path that cannot be resolved; the place
    // beside the file as named then stands alone.
    const fs::path real = fs::canonical(library, error);
    // The comparison keeps a library that is no link from listing the same place twice.
    if (!error && CatalogueBeside(real) != places.front())
        places.push_back(CatalogueBeside(real));
    return places;
}

// The order of places is their priority: a catalogue beside the link hides one beside the file it
// leads to.
std::optional<fs::path> FirstExisting(const std::vector<fs::path>& places)
{
    for (const fs::path& place : places) {
        // A place that cannot be examined counts as absent, and so does a folder of that name.
        std::error_code error;
        if (fs::is_regular_file(place, error))
            return place;
    }
    return std::nullopt;
}

// Whether the library is whole enough for its names to matter: the export
// check reports one without its entry points.
bool HasEntryPoints(void* module)
{
    for (const char* entryPoint : kEntryPoints) {
        if (!dlsym(module, entryPoint))
            return false;
    }
    return true;
}

}  // namespace

LibraryCatalogues FindLibraryCatalogues(const Demo& demo, const DescriptionPlaces& places,
                                        const std::string& directory, LintReport& report)
{
    LibraryCatalogues catalogues;
    for (std::size_t i = 0; i < demo.libraries.size(); ++i) {
        const std::string& fileName = demo.libraries[i].fileName;
        std::string reason;
        const Module module = OpenLibrary(directory, fileName, reason);
        // The count skips a FileName whose catalogue is already in the map, so a second Library
        // element of that name does not read it again. One whose first try gave no catalogue is
        // tried, and reported, again at its own line.
        if (!module || !HasEntryPoints(module.get()) || catalogues.count(fileName))
            continue;
        // The path comes from the open module; module closes the library at the end of each round,
        // also on continue.
        const fs::path library = LoadedPath(module.get());
        const uint64_t line = places.LibraryLine(i);
        const std::optional<fs::path> catalogue = FirstExisting(CataloguePlaces(library));
        if (!catalogue) {
            report.Note(line, "the library " + fileName + " has no catalogue " +
                                  CatalogueBeside(library).filename().string() +
                                  " beside it, so the words of its effects are not checked");
            continue;
        }
        EffectCatalogue read;
        if (!ReadEffectCatalogue(catalogue->string(), read, reason)) {
            report.Problem(line, "the catalogue " + catalogue->string() + " of the library " +
                                     fileName + " cannot be read: " + reason);
            continue;
        }
        catalogues.emplace(fileName, std::move(read));
    }
    return catalogues;
}

const EffectWords* FindEffect(const LibraryCatalogues& catalogues, const std::string& library,
                              const std::string& function)
{
    const auto catalogue = catalogues.find(library);
    return catalogue == catalogues.end() ? nullptr : catalogue->second.Find(function);
}

std::vector<std::string> CatalogueEffectNames(const LibraryCatalogues& catalogues,
                                              const std::string& library)
{
    std::vector<std::string> names;
    if (const auto catalogue = catalogues.find(library); catalogue != catalogues.end()) {
        for (const EffectWords& effect : catalogue->second.effects)
            names.push_back(effect.function);
    }
    return names;
}
