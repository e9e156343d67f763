#pragma once

// The demo's working directory as it goes to the hosts of a farm capture.

#include "capture_options.h"

#include <string>

// The description's path from the working directory, which the hosts get:
// options.demoPath as it is when relative, made relative when absolute.
// Throws std::runtime_error when it lies outside the working directory.
std::string DescriptionInWorkingDirectory(const CaptureOptions& options);

// Makes folder stage the working directory's mirror: a link to each of its
// files and folders, except the capture's output and the work folder, which
// are not sent (the folders on their way to them are mirrored likewise).
// Copied with its links followed, it is the demo as a host needs it: what
// a link in the working directory points to (a library linked in from a
// build, a font) goes along as a file.
void StageWorkingDirectory(const std::string& stage, const std::string& output,
                           const std::string& workFolder);
