#pragma once

#include <string>
#include <vector>

// Compares two demo descriptions as the player loads them: the settings, and
// in the order the tracks run, every event's library, function, times and
// the value of each parameter word at every millisecond of the event. Name
// words (those the effect catalogues given list) are compared by the text
// they name, not by its index, and beat curves by the beat's name, low and
// scale, so that two descriptions whose text tables are ordered differently
// compare equal.
//
// Each catalogue path is a LIBRARY.effects.xml file, for the library
// LIBRARY.so. Returns one line per difference; none when the demos are the
// same. Throws a BasicException when a description or a catalogue cannot be
// read.
std::vector<std::string> DescriptionDifferences(const std::string& oldPath,
                                                const std::string& newPath,
                                                const std::vector<std::string>& catalogues);
