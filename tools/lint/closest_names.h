#pragma once

#include <string>
#include <vector>

// The one or two candidates nearest to name by edit distance, ignoring
// case, as " (did you mean A?)" or " (did you mean A or B?)"; empty when
// none is near enough to be a slip of the keyboard, or more are as near.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);
