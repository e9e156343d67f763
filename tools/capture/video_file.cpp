#include "frame_sink.h"

#include "child_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string Seconds(uint32_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", milliseconds / 1000, milliseconds % 1000);
    return text;
}

class VideoFile : public FrameSink {
public:
    explicit VideoFile(const VideoSettings& settings)
        : path_(settings.path), partialPath_(PartialPath(settings.path))
    {
        VideoSettings partial = settings;
        partial.path = partialPath_;
        Spawn(FfmpegCommand(partial));
    }

    ~VideoFile() override
    {
        Reap();
        if (!kept_)
            std::remove(partialPath_.c_str());
    }

    void Write(const Frame& frame) override
    {
        for (int y = 0; y < frame.height; ++y)
            if (std::fwrite(frame.Row(y), frame.RowBytes(), 1, input_) != 1)
                throw std::runtime_error(Failure("ffmpeg stopped taking frames"));
    }

    void Close() override
    {
        if (!DescribeEnd(Reap()).empty())
            throw std::runtime_error(Failure("ffmpeg failed to make " + path_));
        closed_ = true;
    }

    void Keep() override
    {
        if (!closed_)
            throw std::runtime_error("the video " + path_ + " was not finished");
        if (std::rename(partialPath_.c_str(), path_.c_str()) != 0)
            throw std::runtime_error("cannot rename " + partialPath_ + " to " + path_ + ": " +
                                     std::strerror(errno));
        kept_ = true;
    }

private:
    void Spawn(const std::vector<std::string>& command)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        ChildFileActions files;
        posix_spawn_file_actions_adddup2(&files.actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files.actions, fileno(errors_.get()), STDERR_FILENO);
        try {
            pid_ = StartChild(command, files);
        } catch (...) {
            close(fds[0]);
            close(fds[1]);
            throw;
        }
        close(fds[0]);
        input_ = fdopen(fds[1], "wb");
        if (!input_) {
            close(fds[1]);  // ffmpeg sees the end of its input and stops
            WaitForChild(pid_);
            pid_ = -1;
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
            status_ = WaitForChild(pid_);
            pid_ = -1;
        }
        return status_;
    }

    // What went wrong, how ffmpeg ended and what it said.
    std::string Failure(const std::string& what)
    {
        const std::string ended = DescribeEnd(Reap());
        const std::string said = ReadFromStart(errors_.get());
        std::string text = what;
        if (!ended.empty())
            text += ": it " + ended;
        if (!said.empty())
            text += "; it said: " + said;
        return text;
    }

    std::string path_;
    std::string partialPath_;
    OwnedFile errors_ = TemporaryFile();  // what ffmpeg says
    std::FILE* input_ = nullptr;
    pid_t pid_ = -1;
    int status_ = 0;
    bool closed_ = false;
    bool kept_ = false;
};

}  // namespace

// Beside the output, so that putting it in place is a rename within one file
// system, and hidden, as the PNG folder's unfinished pictures are.
std::string PartialPath(const std::string& path)
{
    const fs::path output(path);
    return (output.parent_path() / ("." + output.filename().string() + ".part")).string();
}

void Append(std::vector<std::string>& command, const std::vector<std::string>& more)
{
    command.insert(command.end(), more.begin(), more.end());
}

std::vector<std::string> MusicInput(const std::string& music, uint32_t offset)
{
    return {"-ss", Seconds(offset), "-i", "file:" + music};
}

// The music is padded with silence and cut where the picture ends, so the
// video is as long as the frames, whether the music is shorter or longer.
std::vector<std::string> SoundOutput()
{
    return {"-map", "1:a", "-af", "apad", "-c:a", "aac", "-b:a", "192k", "-shortest"};
}

std::vector<std::string> FfmpegCommand(const VideoSettings& settings)
{
    std::vector<std::string> command{
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pixel_format", "bgr0",
        "-video_size", std::to_string(settings.width) + "x" + std::to_string(settings.height),
        "-framerate", std::to_string(settings.fps), "-i", "pipe:0"};
    const bool sound = !settings.music.empty();
    if (sound)
        Append(command, MusicInput(settings.music, settings.musicOffset));
    command.insert(command.end(), {"-map", "0:v"});
    // H.264 in 4:2:0 wants even sides: an odd one gets a black line.
    if (settings.width % 2 != 0 || settings.height % 2 != 0)
        command.insert(command.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"});
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
                                   "-pix_fmt", "yuv420p"});
    if (sound)
        Append(command, SoundOutput());
    // The container is named, not taken from the file name, which need not
    // end in ".mp4". "file:" keeps a name with a colon or a leading '-' a
    // file name.
    command.insert(command.end(), {"-f", "mp4", "file:" + settings.path});
    return command;
}

std::unique_ptr<FrameSink> MakeVideo(const VideoSettings& settings)
{
    return std::make_unique<VideoFile>(settings);
}
