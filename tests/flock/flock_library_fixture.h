#pragma once

// Flock's code started as its Morvex_Init starts it, with services of the
// test's own: a log kept here and a text table of the given texts. One at a
// time: the services are plain functions over process-wide state.

#include "flock_library.h"

#include <string>
#include <vector>

class FlockFixture {
public:
    explicit FlockFixture(std::vector<std::string> texts = {});
    ~FlockFixture();
    FlockFixture(const FlockFixture&) = delete;
    FlockFixture& operator=(const FlockFixture&) = delete;

    FlockLibrary& Library() { return *Library_(); }
    // Everything logged since the fixture was made.
    static const std::string& Log();

private:
    static FlockLibrary* Library_();
};
