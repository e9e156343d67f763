#pragma once

// An sshd of the test's own on this machine, for captures whose ranges GNU
// parallel sends over ssh: two loopback ports, each chosen free, a
// throwaway host key and client key, and the client's own ssh config and
// known_hosts, so that nothing of the user's ssh setup is used or changed.

#include "player_process.h"

#include <memory>
#include <string>

class LoopbackSshd {
public:
    // Logins through port one get pathWithProgram first on their PATH (a
    // host where the package is installed), through the other only /usr/bin
    // and /bin (a host without it). Fails the test (ADD_FAILURE) when sshd
    // cannot be started or does not listen; Started() then says false.
    explicit LoopbackSshd(const std::string& pathWithProgram);
    ~LoopbackSshd();
    LoopbackSshd(const LoopbackSshd&) = delete;
    LoopbackSshd& operator=(const LoopbackSshd&) = delete;

    bool Started() const { return started_; }
    // A line of a GNU parallel sshloginfile for a host of that name:
    // "farm-a" and "farm-b" have the program, "farm-bare" has not.
    std::string Login(const std::string& host) const;
    // The processes of the sessions that sshd runs now, one pid a line.
    std::string Sessions() const;
    // What sshd logged.
    std::string Log() const;

private:
    void WriteKeys() const;
    void WriteServerConfig(const std::string& pathWithProgram) const;
    void WriteClientConfig() const;
    bool WaitUntilListening() const;

    ScratchDirectory dir_;
    int withProgram_ = 0;
    int without_ = 0;
    std::unique_ptr<RunningProgram> sshd_;
    bool started_ = false;
};
