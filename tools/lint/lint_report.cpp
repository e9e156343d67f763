/*
 * Stores findings in the order they are reported and turns them into printable lines on request.
 * Sorting and escaping happen in Lines alone, so the checks may report in any order and pass names
 * from the description as they are.
 */
#include "lint_report.h"

#include <algorithm>
#include <utility>

void LintReport::Problem(uint64_t line, std::string text)
{
    findings_.push_back(Finding{line, 0, false, std::move(text)});
}

void LintReport::Note(uint64_t line, std::string text)
{
    findings_.push_back(Finding{line, 0, true, std::move(text)});
}

void LintReport::ProblemAt(uint64_t line, uint64_t column, std::string text)
{
    findings_.push_back(Finding{line, column, false, std::move(text)});
}

namespace {

// Names from the description may hold any character; a line break or
// another control character is written as \xNN, so that every finding
// stays on one line.
std::string OnOneLine(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as control
        // characters; the cast keeps UTF-8 text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            line += "\\x";
            // The high four bits come first: a line break, byte 10, becomes \x0A.
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::vector<std::string> LintReport::Lines(const std::string& file) const
{
    // Sorts a copy, which keeps this method const and the findings in their reported order.
    std::vector<Finding> sorted = findings_;
    // Only lines are compared, so the sort must be stable to keep the order within a line; columns
    // play no part.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    std::vector<std::string> lines;
    for (const Finding& finding : sorted) {
        std::string place = file;
        if (finding.line > 0)
            place += ":" + std::to_string(finding.line);
        if (finding.line > 0 && finding.column > 0)
            place += ":" + std::to_string(finding.column);
        lines.push_back(OnOneLine(place + ": " + (finding.note ? "note: " : "") + finding.text));
    }
    return lines;
}
