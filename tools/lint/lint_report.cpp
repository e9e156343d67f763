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

std::vector<std::string> LintReport::Lines(const std::string& file) const
{
    std::vector<Finding> sorted = findings_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    std::vector<std::string> lines;
    for (const Finding& finding : sorted) {
        std::string place = file;
        if (finding.line > 0)
            place += ":" + std::to_string(finding.line);
        if (finding.line > 0 && finding.column > 0)
            place += ":" + std::to_string(finding.column);
        lines.push_back(place + ": " + (finding.note ? "note: " : "") + finding.text);
    }
    return lines;
}
