#pragma once

#include <string>
#include <vector>

// Runs scripts/make-music.sh with the given arguments; true when it worked.
bool MakeMusic(const std::vector<std::string>& arguments);
