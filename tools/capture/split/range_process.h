#pragma once

#include "child_process.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A process that this capture started and follows (a capture process of a
// range, or what runs ranges elsewhere): it reports lines of "WORD VALUE" on
// its standard output (--report-frames), which are read as they come
// without waiting; its standard error goes to a file.
class RangeProcess {
public:
    // environment as for StartChild. Throws std::runtime_error when it
    // cannot be started. What it writes
    // to its standard error (a sanitizer's report, a library's complaint
    // before its log is open) goes to errorFile.
    RangeProcess(const std::vector<std::string>& command,
                 const std::vector<std::string>& environment, const std::string& errorFile);
    // A process still running then is killed: nothing of it outlives the
    // capture that started it.
    ~RangeProcess();
    RangeProcess(const RangeProcess&) = delete;
    RangeProcess& operator=(const RangeProcess&) = delete;

    // Reads what it reported meanwhile; true while it runs.
    bool Poll();
    // Asks it to stop after the frame it is drawing (SIGTERM, as Ctrl-C).
    void Stop();
    // Sends it signal while it runs.
    void Send(int signal) const;

    bool Running() const { return pid_ > 0; }
    // After its end: "" when it exited with 0, else how it ended.
    std::string Failure() const { return DescribeEnd(status_); }
    // The last value it reported for word, "" for none.
    std::string Reported(const std::string& word) const;
    // The last "done N": frames written.
    uint64_t Done() const;

private:
    void ReadReports();

    pid_t pid_ = -1;
    int reports_ = -1;  // our end of its standard output
    std::string partial_;
    std::map<std::string, std::string> values_;
    int status_ = 0;
    bool stopped_ = false;
};
