#include "kelvane_exports.h"
#include "kelvane_library.h"

#include <array>

namespace {

constexpr int kDestinations = 12;

// Lists source in destination once more for the time of this frame. A
// destination that was not emptied since an earlier frame (its own event
// failed) still lists the copies made then: those are taken over first, so
// that it does not gain entries frame after frame.
void ListCopy(FrameCopies& copies, GroupNode3D& destination, GroupNode3D& source)
{
    if (destination.CountUnownedEntries(&source) <= copies.Made(destination, source)) {
        destination.AddChild(&source, false);  // the source itself throws here
    }
    copies.Note(destination, source);
}

}  // namespace

bool CopyGroupToGroups(EventState* state, void**, int32_t source, int32_t destination1,
                       int32_t destination2, int32_t destination3, int32_t destination4,
                       int32_t destination5, int32_t destination6, int32_t destination7,
                       int32_t destination8, int32_t destination9, int32_t destination10,
                       int32_t destination11, int32_t destination12)
{
    if (state->phase != 1) {
        return true;
    }
    KelvaneLibrary& library = *Library();
    const char* sourceName = library.Text(source);
    if (sourceName == nullptr) {
        library.Log("Make3DGroup: Couldn't get the name for the group nr %d", source);
        MarkFailed(state);
        return false;
    }
    GroupNode3D* sourceGroup = library.Groups().Find(sourceName);
    if (sourceGroup == nullptr) {
        library.Log("CopyGroupToGroups: Unknown group %s", sourceName);
        MarkFailed(state);
        return false;
    }
    const std::array<int32_t, kDestinations> words{
        destination1, destination2, destination3, destination4,  destination5,  destination6,
        destination7, destination8, destination9, destination10, destination11, destination12};
    for (int k = 0; k < kDestinations && words[k] > 0; ++k) {
        const char* name = library.Text(words[k]);
        if (name == nullptr) {
            library.Log("CopyGroupToGroups: Couldn't get the name for the group nr %d", words[k]);
            MarkFailed(state);
            continue;
        }
        GroupNode3D* destination = library.Groups().Find(name);
        if (destination == nullptr) {
            library.Log("CopyGroupToGroups: Unknown group %s", name);
            MarkFailed(state);
            return false;
        }
        ListCopy(library.Copies(), *destination, *sourceGroup);
    }
    return true;
}
