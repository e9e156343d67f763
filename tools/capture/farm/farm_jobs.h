#pragma once

// What GNU parallel says of the jobs it ran: its --joblog, and the lines of
// its output that it tagged with a job's number (--tagstring {#}).

#include <cstddef>
#include <map>
#include <string>

struct JobEnd {
    std::string host;  // the sshlogin it ran on
    int status = 0;    // as a wait status: its exit code, or the signal that ended it
};

// The jobs that ended, by their number less one (the range they drew), from
// the joblog at path; none while it is not there.
std::map<size_t, JobEnd> EndedJobs(const std::string& path);

// The lines of output tagged with job number, without the tag.
std::string LinesOfJob(const std::string& output, const std::string& number);
