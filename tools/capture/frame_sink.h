#pragma once

#include "frame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where the frames of a capture go. The operations throw std::runtime_error
// with the reason when they fail.
class FrameSink {
public:
    // An output that was not kept is removed, so that a failed capture
    // leaves what the name held before as it was.
    virtual ~FrameSink() = default;
    virtual void Write(const Frame& frame) = 0;
    // Completes the output after the last frame, so that it can be played.
    virtual void Close() = 0;
    // After Close, when the whole capture succeeded: puts the output in
    // place under its name.
    virtual void Keep() = 0;
};

// A folder of numbered PNG files, frame-000000.png for frame 0 and so on;
// the folder is made when it is missing. Each file appears complete or not
// at all.
std::unique_ptr<FrameSink> MakePngFolder(const std::string& folder);

// The name of frame n's file in a PNG folder.
std::string PngFrameName(uint64_t n);

struct VideoSettings {
    std::string path;
    int width = 0;
    int height = 0;
    uint32_t fps = 60;
    std::string music;         // empty: a video without sound
    uint32_t musicOffset = 0;  // ms into the music of the first frame
};

// Where a video is written until it is complete: ".NAME.part" beside it.
std::string PartialPath(const std::string& path);

// ffmpeg's arguments for the music as its second input, from offset ms on,
// and for its sound in the video, as long as the picture.
std::vector<std::string> MusicInput(const std::string& music, uint32_t offset);
std::vector<std::string> SoundOutput();
void Append(std::vector<std::string>& command, const std::vector<std::string>& more);

// The ffmpeg command (program name first) that turns raw frames on its
// standard input into the MP4 of settings, with the music muxed in.
std::vector<std::string> FfmpegCommand(const VideoSettings& settings);

// An MP4 file made by ffmpeg, which gets the frames through a pipe. It is
// written under a temporary name beside the file and renamed by Keep.
std::unique_ptr<FrameSink> MakeVideo(const VideoSettings& settings);
