#pragma once

#include <string>
#include <vector>

// Compares two demo descriptions as the player loads them: the settings, and
// in the order the tracks run, every event's library, function, times and
// the value of each parameter word at every millisecond of the event. Name
// words (as morvex-lint knows them) are compared by the text they name, not
// by its index, and beat curves by the beat's name, low and scale, so that
// two descriptions whose text tables are ordered differently compare equal.
//
// Returns one line per difference; none when the demos are the same.
// Throws a BasicException when a description cannot be loaded.
std::vector<std::string> DescriptionDifferences(const std::string& oldPath,
                                                const std::string& newPath);
