/*
 * Starts programs with fork and execv, collects them with waitpid and kills those that overrun
 * their time; it also keeps the scratch folders they work in. RunPlayer completes the arguments
 * and the environment and passes them to RunProgram, which is StartProgram followed by Wait. The
 * RunningProgram in between owns the child process, which is collected either by Wait or, failing
 * that, by the destructor.
 */
#include "player_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // folder's real name.
    std::string pattern = (fs::temp_directory_path() / "morvex-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    // With an error_code remove_all reports failure without throwing a filesystem_error, which
    // must not leave a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& contents) const
{
    const fs::path target = File(name);
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << contents;
}

std::string ScratchDirectory::Read(const std::string& name) const
{
    return ReadWholeFile(File(name));
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as "", just like an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

namespace {

// The pointers lead into texts, which must stay alive and unchanged while they are used. execv
// needs the null at the end.
std::vector<char*> PointersOf(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

PlayerRun WaitWithTimeout(pid_t child, std::chrono::seconds timeout)
{
    PlayerRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // With WNOHANG waitpid returns 0 as long as the child runs.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child so that no zombie stays behind. Only timedOut is set;
            // exitCode and signal keep their defaults.
            waitpid(child, &status, 0);
            run.timedOut = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

}  // namespace

RunningProgram::~RunningProgram()
{
    // The test matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

PlayerRun RunningProgram::Wait(std::chrono::seconds timeout)
{
    const PlayerRun run = WaitWithTimeout(pid_, timeout);
    // The child is collected, so the destructor must leave its number alone. Wait is for one call
    // only, since waitpid takes -1 to mean any child.
    pid_ = -1;
    return run;
}

std::unique_ptr<RunningProgram> StartProgram(const std::string& program, const std::string& argv0,
                                             const std::vector<std::string>& arguments,
                                             const std::string& workingDirectory,
                                             const std::vector<std::string>& environment)
{
    std::vector<std::string> argvTexts{argv0};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = environment;
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        // A failure in the child ends with _exit, which skips the exit handlers and buffered
        // output copied from the parent; the caller sees exit code 127. A relative program path is
        // resolved after this change of folder.
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        // putenv keeps the pointer it is given, so the strings must live until execv.
        for (auto& entry : environmentTexts)
            putenv(entry.data());
        auto argv = PointersOf(argvTexts);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return std::make_unique<RunningProgram>(child);
}

PlayerRun RunProgram(const std::string& program, const std::string& argv0,
                     const std::vector<std::string>& arguments,
                     const std::string& workingDirectory,
                     const std::vector<std::string>& environment,
                     std::chrono::seconds timeout)
{
    return StartProgram(program, argv0, arguments, workingDirectory, environment)->Wait(timeout);
}

bool PlayerKeepsModulesLoaded()
{
#ifdef PLAYER_PRELOAD
    return true;
#else
    return false;
#endif
}

std::vector<std::string> PlayerEnvironment(const std::vector<std::string>& environment)
{
#ifdef PLAYER_PRELOAD
    const std::string preload = "LD_PRELOAD=";
    std::vector<std::string> all{preload + PLAYER_PRELOAD};
    // With a preload of a.so, the entry "LD_PRELOAD=b.so" makes the first one
    // "LD_PRELOAD=a.so:b.so".
    for (const std::string& entry : environment) {
        if (entry.compare(0, preload.size(), preload) == 0)
            all.front() += ":" + entry.substr(preload.size());
        else
            all.push_back(entry);
    }
    return all;
#else
    return environment;
#endif
}

std::vector<std::string> WithoutSetupWindow(std::vector<std::string> arguments)
{
    static const char* const kDefaults[] = {"0", "255", "1.0"};  // positions 2 to 4
    if (arguments.empty())
        throw std::logic_error("a player run without the setup window needs a demo file");
    // {"demo.xml", "2000"} starts at position 3 and gains "255" and "1.0", so "nosetup" comes
    // fifth.
    for (std::size_t position = arguments.size() + 1; position <= 4; ++position)
        arguments.push_back(kDefaults[position - 2]);
    arguments.push_back("nosetup");
    return arguments;
}

std::string SystemFontFile()
{
    return "/usr/share/fonts/truetype/freefont/FreeSerif.ttf";
}

std::string PlayerBinary()
{
    return PLAYER_BINARY;
}

PlayerRun RunPlayer(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory,
                    const std::vector<std::string>& environment)
{
    return RunProgram(PlayerBinary(), "player", WithoutSetupWindow(arguments), workingDirectory,
                      PlayerEnvironment(environment));
}
