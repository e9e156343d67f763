/*
 * Makes the description's path relative to the working directory, and builds a tree of links that
 * stands for that directory. Both compare absolute, normalized paths as text, without resolving
 * links. The mirror links a folder whole where it can, and descends only where something inside
 * has to be left out.
 */
#include "farm_demo.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Without a trailing '/', which would make a folder's name another path.
fs::path Absolute(const std::string& path)
{
    const fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// Whether path is inside folder (or is it).
bool Inside(const fs::path& path, const fs::path& folder)
{
    // From /w, the path /w/a gives "a" and /w itself ".", both inside; /x gives "../x", outside.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

void Mirror(const fs::path& from, const fs::path& to, const std::vector<fs::path>& left)
{
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path path = entry.path();
        bool leftOut = false;
        bool onTheWay = false;
        for (const fs::path& one : left) {
            leftOut = leftOut || path == one;
            // With /w/out/a.mp4 left out, /w/out becomes a real folder, since a link to it would
            // bring the file along.
            onTheWay = onTheWay || (path != one && Inside(one, path));
        }
        if (leftOut)
            continue;
        if (onTheWay && entry.is_directory() && !entry.is_symlink())
            Mirror(path, to / path.filename(), left);
        else
            fs::create_symlink(path, to / path.filename());
    }
}

}  // namespace

std::string DescriptionInWorkingDirectory(const CaptureOptions& options)
{
    const fs::path here = Absolute(".");
    const fs::path description = Absolute(options.demoPath);
    if (!Inside(description, here) || description == here)
        throw std::runtime_error("the description " + options.demoPath +
                                 " is not in the working directory, which is what goes to the "
                                 "hosts");
    return description.lexically_relative(here).string();
}

void StageWorkingDirectory(const std::string& stage, const std::string& output,
                           const std::string& workFolder)
{
    // Starting from an absolute path makes the link targets absolute, so they hold from the stage
    // too. Leaving out the work folder keeps a stage inside it from being mirrored into itself.
    Mirror(Absolute("."), stage, {Absolute(workFolder), Absolute(output)});
}
