#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The machines of a farm capture: a GNU parallel sshloginfile, one ssh login
// a line ("render1", "me@render2", "ssh -p 2222 render3"; empty lines and
// lines starting with '#' left out), each with how many ranges it draws at
// once in front ("2/render1"), 1 when the line says none.

struct Hosts {
    // The logins, each with its count of ranges at once in front, as GNU
    // parallel reads them with "--jobs 100%".
    std::vector<std::string> lines;
    uint32_t slots = 0;  // ranges at once on all the hosts
};

// Reads the hosts file at path. Throws std::runtime_error with the reason
// when it cannot be read, lists no host, or names this machine without ssh
// (":").
Hosts ReadHosts(const std::string& path);
