#pragma once

#include "effect_catalogue.h"
#include "lint_report.h"

#include <map>
#include <string>
#include <vector>

struct Demo;
class DescriptionPlaces;

// The catalogue of each library of a description that has one, by the
// library's FileName as the description gives it.
using LibraryCatalogues = std::map<std::string, EffectCatalogue>;

// Opens each library as the player would and reads LIBRARY.effects.xml
// beside the file the loader opened, or beside the file a link leads to.
// A library without one gets a note (its names and counts go unchecked), a
// catalogue that cannot be read a problem; a library that cannot be opened
// is left to the export check. Needs an initialised XML platform.
LibraryCatalogues FindLibraryCatalogues(const Demo& demo, const DescriptionPlaces& places,
                                        const std::string& directory, LintReport& report);

// The catalogue's entry for the function an event calls, or null when its
// library has no catalogue or the catalogue does not list the function.
const EffectWords* FindEffect(const LibraryCatalogues& catalogues, const std::string& library,
                              const std::string& function);

// The effects that the library's catalogue lists, which are exactly the
// functions it exports besides its entry points and producers; empty
// without a catalogue.
std::vector<std::string> CatalogueEffectNames(const LibraryCatalogues& catalogues,
                                              const std::string& library);
