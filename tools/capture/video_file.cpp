#include "frame_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

std::string Seconds(uint32_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", milliseconds / 1000, milliseconds % 1000);
    return text;
}

// What ffmpeg says about a failure: its standard error, kept in a temporary
// file.
std::string ReadAll(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[1024];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The environment without LD_PRELOAD: what is preloaded into the capture (a
// GL tracer, a sanitizer's runtime) has no business in the encoder.
std::vector<char*> EncoderEnvironment()
{
    std::vector<char*> entries;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0)
            entries.push_back(*entry);
    entries.push_back(nullptr);
    return entries;
}

class VideoFile : public FrameSink {
public:
    explicit VideoFile(const VideoSettings& settings) : path_(settings.path)
    {
        errors_ = std::tmpfile();
        if (!errors_)
            throw std::runtime_error(std::string("cannot make a file for ffmpeg's messages: ") +
                                     std::strerror(errno));
        Spawn(FfmpegCommand(settings));
    }

    ~VideoFile() override
    {
        Reap();
        std::fclose(errors_);
    }

    void Write(const Frame& frame) override
    {
        for (int y = 0; y < frame.height; ++y)
            if (std::fwrite(frame.Row(y), frame.RowBytes(), 1, input_) != 1)
                throw std::runtime_error(Failure("ffmpeg stopped taking frames"));
    }

    void Close() override
    {
        const int status = Reap();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(Failure("ffmpeg failed to make " + path_));
    }

private:
    void Spawn(const std::vector<std::string>& command)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fileno(errors_), STDERR_FILENO);
        // A group of its own: Ctrl-C in the terminal reaches only the
        // capture, which then ends the video properly.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> environment = EncoderEnvironment();
        const int error = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(),
                                       environment.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        if (error != 0) {
            pid_ = -1;
            close(fds[1]);
            throw std::runtime_error(std::string("cannot start ffmpeg: ") + std::strerror(error));
        }
        input_ = fdopen(fds[1], "wb");
        if (!input_) {
            close(fds[1]);
            throw std::runtime_error("cannot write to ffmpeg");
        }
        std::setvbuf(input_, nullptr, _IOFBF, 1 << 20);
    }

    // Closes ffmpeg's input, so that it finishes the file, and waits for it
    // (once). Returns its wait status.
    int Reap()
    {
        if (input_) {
            std::fclose(input_);
            input_ = nullptr;
        }
        if (pid_ > 0) {
            while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

    std::string Failure(const std::string& what)
    {
        Reap();
        const std::string said = ReadAll(errors_);
        return said.empty() ? what : what + "; it said: " + said;
    }

    std::string path_;
    std::FILE* errors_ = nullptr;
    std::FILE* input_ = nullptr;
    pid_t pid_ = -1;
    int status_ = 0;
};

}  // namespace

std::vector<std::string> FfmpegCommand(const VideoSettings& settings)
{
    std::vector<std::string> command{
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pixel_format", "bgr0",
        "-video_size", std::to_string(settings.width) + "x" + std::to_string(settings.height),
        "-framerate", std::to_string(settings.fps), "-i", "pipe:0"};
    const bool sound = !settings.music.empty();
    if (sound)
        command.insert(command.end(),
                       {"-ss", Seconds(settings.musicOffset), "-i", "file:" + settings.music});
    command.insert(command.end(), {"-map", "0:v"});
    // H.264 in 4:2:0 wants even sides: an odd one gets a black line.
    if (settings.width % 2 != 0 || settings.height % 2 != 0)
        command.insert(command.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"});
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
                                   "-pix_fmt", "yuv420p"});
    // The music is padded with silence and cut where the picture ends, so the
    // video is as long as the frames, whether the music is shorter or longer.
    if (sound)
        command.insert(command.end(), {"-map", "1:a", "-af", "apad", "-c:a", "aac", "-b:a",
                                       "192k", "-shortest"});
    // "file:" keeps a name with a colon or a leading '-' a file name.
    command.push_back("file:" + settings.path);
    return command;
}

std::unique_ptr<FrameSink> MakeVideo(const VideoSettings& settings)
{
    return std::make_unique<VideoFile>(settings);
}
