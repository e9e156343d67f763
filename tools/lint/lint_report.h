#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the linter found in one description: problems, and notes about what
// the player will do differently from what the description may expect. Each
// comes with the line of the element it is about, when that is known.
class LintReport {
public:
    void Problem(uint64_t line, std::string text);
    void Note(uint64_t line, std::string text);
    // A problem at a line and column, as the XML parser places its errors.
    void ProblemAt(uint64_t line, uint64_t column, std::string text);

    bool Empty() const { return findings_.empty(); }

    // One line per finding, "FILE:LINE: text", "FILE:LINE:COLUMN: text" or,
    // without a line, "FILE: text"; notes say "note: " before their text.
    // Control characters are written as \xNN.
    // Ordered by line, those without a line first; findings on one line stay
    // in the order they were found.
    std::vector<std::string> Lines(const std::string& file) const;

private:
    struct Finding {
        uint64_t line = 0;
        uint64_t column = 0;
        bool note = false;
        std::string text;
    };

    std::vector<Finding> findings_;
};
