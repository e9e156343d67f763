#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Pieces of demo descriptions for the end-to-end tests, as XML text.

// The Settings attributes: the running time, OpenGL or a software surface,
// one input surface, the music file and any extra attributes.
std::string Settings(int runningTime, bool openGL = true,
                     const std::string& musicFile = "music.ogg", const std::string& extra = "");
std::string Event(const std::string& library, const std::string& function, int start, int end,
                  const std::string& params = "");
std::string Track(const std::string& events);
std::string Const(int value);
// One const param a value.
std::string Consts(const std::vector<int32_t>& values);
// A Function element declaring name with params Param children.
std::string FunctionDeclaration(const char* name, int params);

// The lines of lines that contain part.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part);

// A Library element for the recording library with Effect0 and Effect1.
extern const char kRecorderLibrary[];
// The same for a variant of the recording library, "tag.so".
std::string RecorderVariantLibrary(const std::string& tag);
// A 320 x 240 window without audio.
extern const char kSmallWindow[];
