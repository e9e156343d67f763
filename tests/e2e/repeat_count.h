#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The line with which the player stands for the repeats of a library
// message from event number event of track number track, whose function is
// effect; "" for no repeats.
std::string RepeatCountLine(std::size_t repeats, const std::string& effect, int track, int event);

// How often log repeats text after writing it once, when log is text alone
// (0) or text followed by its count line from that event (beginning a line
// of its own); nothing when log is anything else.
std::optional<std::size_t> RepeatsInLog(const std::string& log, const std::string& text,
                                        const std::string& effect, int track, int event);
