#pragma once

#include "library_catalogues.h"
#include "lint_report.h"

#include <cstddef>
#include <string>

// Checks a demo description for everything that would stop the player or
// make it play something else than the description seems to say, and
// reports all of it. The description is loaded with the player's own
// loader; when that fails, its message (with the XML parser's place, when
// the parser found the fault) is the one problem.

// The description in the file at path. The files it names are looked for
// in path's folder, where the player plays it: every library is opened
// (never initialised) and its exports looked up, and the music is loaded.
LintReport LintDescriptionFile(const std::string& path);

// A description in memory, called name in the loader's messages. Only the
// description itself is checked: no file it names is opened, since opening
// a library runs its code; the libraries' words are those of catalogues,
// by the FileName that names each library.
LintReport LintDescriptionBytes(const char* bytes, std::size_t size, const std::string& name,
                                const LibraryCatalogues& catalogues = {});
