#include "segment_join.h"

#include "child_process.h"
#include "frame_sink.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// The concat demuxer's list: one file a line, its name quoted, names
// relative to the list's own folder.
void WriteList(const JoinSettings& settings)
{
    std::ofstream list(settings.listFile, std::ios::binary);
    list << "ffconcat version 1.0\n";
    for (const std::string& segment : settings.segments)
        list << "file " << ShellWord(std::filesystem::absolute(segment).string()) << "\n";
    if (!list.flush())
        throw std::runtime_error("cannot write " + settings.listFile);
}

std::vector<std::string> JoinCommand(const JoinSettings& settings)
{
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
                                     "-y", "-f", "concat", "-safe", "0",
                                     "-i", "file:" + settings.listFile};
    const bool sound = !settings.music.empty();
    if (sound)
        Append(command, MusicInput(settings.music, settings.musicOffset));
    command.insert(command.end(), {"-map", "0:v", "-c:v", "copy"});
    if (sound)
        Append(command, SoundOutput());
    command.insert(command.end(), {"-f", "mp4", "file:" + settings.path});
    return command;
}

}  // namespace

void JoinSegments(const JoinSettings& settings)
{
    WriteList(settings);
    const ChildOutput join = RunChild(JoinCommand(settings));
    const std::string ended = DescribeEnd(join.status);
    if (!ended.empty())
        throw std::runtime_error("ffmpeg could not join the segments: it " + ended +
                                 (join.error.empty() ? "" : "; it said: " + join.error));
}
