/*
 * Runs a private sshd on two loopback ports, so that one machine can stand for several ssh hosts.
 * The constructor picks the ports, writes the keys and both configs into the scratch folder,
 * starts sshd and polls until both ports answer; the order matters, as each step reads what the
 * earlier ones stored or wrote. The port a client connects to decides the PATH its session gets.
 * The destructor stops the server.
 */
#include "loopback_sshd.h"

#include "capture_run.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// An absolute path, because sshd refuses to start without one: it executes itself again for
// connections.
constexpr char kSshd[] = "/usr/sbin/sshd";

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port of 127.0.0.1 that nothing listens on, as the kernel chooses one.
int FreePort(int& socketKept)
{
    // The socket goes back to the caller still bound, so a second call cannot be given the same
    // port. Port 0 in the address lets the kernel choose, and getsockname then reads the choice; 0
    // is returned on failure.
    socketKept = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (bind(socketKept, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socketKept, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool Accepts(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected =
        connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return connected;
}

// The login is for the account that runs the test, as an sshd without root can serve no other
// user.
std::string UserName()
{
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "root";
}

}  // namespace

LoopbackSshd::LoopbackSshd(const std::string& pathWithProgram)
{
    int one = -1, other = -1;
    withProgram_ = FreePort(one);
    without_ = FreePort(other);
    // Both ports are known to differ by now; they are released so that sshd can bind them.
    close(one);
    close(other);
    // sshd's privilege separation folder, which a machine without a
    // running sshd may lack.
    std::error_code ignored;
    std::filesystem::create_directories("/run/sshd", ignored);
    WriteKeys();
    WriteServerConfig(pathWithProgram);
    WriteClientConfig();
    // With exec, sshd replaces sh and keeps its pid, which the signal, waitpid and pgrep calls
    // rely on. -D stops it from detaching and -e sends its log to the redirected standard error.
    sshd_ = StartProgram("/bin/sh", "sh",
                         {"-c", "exec \"$0\" -D -e -f \"$1\" 2>\"$2\"", kSshd,
                          dir_.File("sshd_config"), dir_.File("sshd.log")},
                         dir_.Path());
    started_ = WaitUntilListening();
    if (!started_)
        ADD_FAILURE() << "sshd did not listen on ports " << withProgram_ << " and " << without_
                      << "; it logged:\n"
                      << Log();
}

LoopbackSshd::~LoopbackSshd()
{
    if (sshd_) {
        kill(sshd_->Pid(), SIGTERM);
        sshd_->Wait(std::chrono::seconds(10));
    }
}

void LoopbackSshd::WriteKeys() const
{
    // The word is printed only when every command of the chain succeeded; otherwise the failure
    // message shows the output of ssh-keygen.
    const std::string said =
        Shell("cd '" + dir_.Path() + "' && ssh-keygen -q -t ed25519 -N '' -f host_key 2>&1 && "
              "ssh-keygen -q -t ed25519 -N '' -f client_key 2>&1 && "
              "cp client_key.pub authorized_keys && echo made");
    EXPECT_EQ(said, "made\n");
}

void LoopbackSshd::WriteServerConfig(const std::string& pathWithProgram) const
{
    const std::string port = "Port ";
    // The Match blocks come last, since each runs to the next Match or the end of the file and
    // would swallow global settings.
    dir_.Write("sshd_config",
               "ListenAddress 127.0.0.1\n" + port + std::to_string(withProgram_) + "\n" + port +
                   std::to_string(without_) + "\nHostKey " + dir_.File("host_key") +
                   "\nAuthorizedKeysFile " + dir_.File("authorized_keys") +
                   "\nPidFile " + dir_.File("sshd.pid") +
                   "\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                   "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
                   "Match LocalPort " + std::to_string(withProgram_) +
                   "\n    SetEnv PATH=" + pathWithProgram + ":/usr/bin:/bin\n"
                   "Match LocalPort " + std::to_string(without_) +
                   "\n    SetEnv PATH=/usr/bin:/bin\n");
}

void LoopbackSshd::WriteClientConfig() const
{
    const std::string key = ReadWholeFile(dir_.File("host_key.pub"));
    // ssh looks up a host on a port other than 22 as [address]:port, so the one host key is listed
    // once for each port.
    dir_.Write("known_hosts", "[127.0.0.1]:" + std::to_string(withProgram_) + " " + key +
                                  "[127.0.0.1]:" + std::to_string(without_) + " " + key);
    const std::string common = "    HostName 127.0.0.1\n    User " + UserName() +
                               "\n    IdentityFile " + dir_.File("client_key") +
                               "\n    IdentitiesOnly yes\n    UserKnownHostsFile " +
                               dir_.File("known_hosts") +
                               "\n    GlobalKnownHostsFile /dev/null\n"
                               "    StrictHostKeyChecking yes\n    BatchMode yes\n";
    dir_.Write("ssh_config", "Host farm-a farm-b\n    Port " + std::to_string(withProgram_) +
                                 "\n" + common + "Host farm-bare\n    Port " +
                                 std::to_string(without_) + "\n" + common);
}

bool LoopbackSshd::WaitUntilListening() const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        if (Accepts(withProgram_) && Accepts(without_))
            return true;
        int status = 0;
        // An sshd that has already exited ends the wait early instead of using up the 20 seconds.
        if (waitpid(sshd_->Pid(), &status, WNOHANG) == sshd_->Pid())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string LoopbackSshd::Login(const std::string& host) const
{
    return "ssh -F " + dir_.File("ssh_config") + " " + host;
}

std::string LoopbackSshd::Log() const
{
    return ReadWholeFile(dir_.File("sshd.log"));
}

std::string LoopbackSshd::Sessions() const
{
    // sshd forks a child for each connection, so no output means no session is left.
    return Shell("pgrep -P " + std::to_string(sshd_->Pid()));
}
