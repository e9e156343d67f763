#include "library_places.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

const char kSystemSearchPath[] = "the system's library path";

std::string InFolder(const std::string& folder, const std::string& fileName)
{
    return (std::filesystem::path(folder) / fileName).string();
}

// Tries places in order and keeps what the log needs of the failures.
class PlaceAttempts {
public:
    PlaceAttempts(const ModuleOpener& open, LibraryOpening& opening)
        : open_(open), opening_(opening)
    {
    }

    // A file at path. The reason of the first one that exists is the one
    // that tells the user what is wrong with the library they meant.
    bool TryFile(const std::string& path)
    {
        std::string reason;
        if (Open(path, path, reason))
            return true;
        if (fileReason_.empty() && access(path.c_str(), F_OK) == 0)
            fileReason_ = reason.empty() ? "unknown reason" : reason;
        if (firstReason_.empty())
            firstReason_ = reason;
        return false;
    }

    bool TrySystemSearchPath(const std::string& fileName)
    {
        return Open(fileName, kSystemSearchPath, systemReason_);
    }

    // Why nothing loaded.
    std::string Reason() const
    {
        if (!fileReason_.empty())
            return fileReason_;
        return systemReason_.empty() ? firstReason_ : systemReason_;
    }

private:
    bool Open(const std::string& path, const std::string& place, std::string& reason)
    {
        opening_.tried.push_back(place);
        opening_.module = open_(path, reason);
        return opening_.module != nullptr;
    }

    const ModuleOpener& open_;
    LibraryOpening& opening_;
    std::string fileReason_;
    std::string firstReason_;
    std::string systemReason_;
};

}  // namespace

std::string LibraryFolderBesideProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
        return "";
    // The link is already resolved, so the folder's parent is its "..".
    return (program.parent_path().parent_path() / "lib" / "morvex").string();
}

std::vector<std::string> ExtraLibraryFolders()
{
    std::vector<std::string> folders;
    if (const char* variable = std::getenv("MORVEX_LIBRARY_PATH")) {
        const std::string list = variable;
        std::size_t begin = 0;
        while (begin <= list.size()) {
            std::size_t end = list.find(':', begin);
            if (end == std::string::npos)
                end = list.size();
            // An empty entry would mean the working directory, tried first anyway.
            if (end > begin)
                folders.push_back(list.substr(begin, end - begin));
            begin = end + 1;
        }
    }
    const std::string besideProgram = LibraryFolderBesideProgram();
    if (!besideProgram.empty())
        folders.push_back(besideProgram);
    return folders;
}

LibraryOpening OpenFromLibraryPlaces(const std::string& fileName, const std::string& firstPlace,
                                     const ModuleOpener& open)
{
    LibraryOpening opening;
    PlaceAttempts attempts(open, opening);
    if (attempts.TryFile(firstPlace))
        return opening;
    // A path is where the description says the library is, and nowhere else.
    if (fileName.find('/') == std::string::npos) {
        if (attempts.TrySystemSearchPath(fileName))
            return opening;
        for (const std::string& folder : ExtraLibraryFolders())
            if (attempts.TryFile(InFolder(folder, fileName)))
                return opening;
    }
    opening.reason = attempts.Reason();
    return opening;
}

std::string ListPlacesTried(const LibraryOpening& opening)
{
    std::string list;
    for (const std::string& place : opening.tried)
        list += (list.empty() ? "" : ", ") + place;
    return list;
}
