#pragma once

// Demos and comparisons that the tests of split captures share, whether the
// ranges run here or on ssh hosts.

#include "demo_fixture.h"

#include <string>
#include <vector>

// A demo directory for the flock whose swarm and typed beat end early
// (tests/capture/flock-ended.xml), with its music.
void PrepareEndedFlock(const DemoFixture& demo);
void PrepareKelvaneDemo(const DemoFixture& demo);

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more);

// Files of folder one that differ from, or are missing in, folder other
// ("the names" when the two hold other names).
std::vector<std::string> DifferingFiles(const std::string& one, const std::string& other);

// Three seconds of the ended flock at 30 frames a second, 160 x 120, before
// the output: 91 frames.
extern const std::vector<std::string> kVideoArguments;

// Whether joined, a video of the split capture of kVideoArguments, has the
// frames of one, the video of one process, and the same music.
void ExpectTheVideoOfOneProcess(const DemoFixture& demo, const std::string& one,
                                const std::string& joined);
