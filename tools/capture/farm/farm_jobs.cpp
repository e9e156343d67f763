/*
 * Reads GNU parallel's joblog and its tagged output as text. The joblog is parsed from its start
 * at each call, so a caller can poll it while jobs run; a missing file gives an empty map.
 */
#include "farm_jobs.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '\t');)
        fields.push_back(field);
    return fields;
}

}  // namespace

std::map<size_t, JobEnd> EndedJobs(const std::string& path)
{
    // Seq, Host, Starttime, JobRuntime, Send, Receive, Exitval, Signal, Command.
    constexpr size_t kSeq = 0, kHost = 1, kExitval = 6, kSignal = 7;
    std::map<size_t, JobEnd> ended;
    std::ifstream log(path);
    std::string line;
    std::getline(log, line);  // the names of the columns
    // A line still being written, without its line break, waits.
    while (std::getline(log, line) && !log.eof()) {
        const std::vector<std::string> fields = Fields(line);
        // Seq has to start with 1 to 9, which keeps the column names and a zero from reaching the
        // subtraction below.
        if (fields.size() <= kSignal || fields[kSeq].empty() || fields[kSeq][0] < '1' ||
            fields[kSeq][0] > '9')
            continue;
        const int signal = std::stoi(fields[kSignal]);
        const int code = std::stoi(fields[kExitval]) & 0xff;
        // As a wait status, exit code 3 becomes 768 (3 << 8) and signal 15 stays 15; a signal
        // hides the exit code. A later row with the same number replaces the earlier one.
        ended[std::stoul(fields[kSeq]) - 1] = {fields[kHost], signal ? signal & 0x7f : code << 8};
    }
    return ended;
}

std::string LinesOfJob(const std::string& output, const std::string& number)
{
    // The tab in the tag keeps job 1 from taking the lines of job 12.
    const std::string tag = number + "\t";
    std::istringstream lines(output);
    std::string said;
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, tag.size(), tag) == 0)
            said += line.substr(tag.size()) + "\n";
    return said;
}
