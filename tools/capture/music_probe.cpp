#include "music_probe.h"

#include "child_process.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

std::string MusicProblem(const std::string& file)
{
    if (access(file.c_str(), R_OK) != 0)
        return std::strerror(errno);
    // Opening the file finds its streams as ffmpeg will when it muxes; the
    // first sound stream's codec names the decoder it would use.
    ChildOutput probe;
    try {
        probe = RunChild({"ffprobe", "-hide_banner", "-v", "error", "-select_streams",
                          "a:0", "-show_entries", "stream=codec_name", "-of", "csv=p=0",
                          "file:" + file});
    } catch (const std::exception& error) {
        return error.what();
    }
    const std::string ended = DescribeEnd(probe.status);
    if (!ended.empty())
        return "ffprobe cannot read it: " + (probe.error.empty() ? "it " + ended : probe.error);
    if (probe.out.empty())
        return "ffprobe finds no sound in it";
    return "";
}
