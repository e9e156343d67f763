/*
 * Counts copies per pair of destination and source in a plain list, searched from the front. Note
 * keeps one entry per pair, so Made can stop at its first match.
 */
#include "frame_copies.h"

#include <algorithm>

int32_t FrameCopies::Made(const GroupNode3D& destination, const GroupNode3D& source) const
{
    for (const Copy& copy : copies_) {
        if (copy.destination == &destination && copy.source == &source) {
            return copy.count;
        }
    }
    return 0;
}

void FrameCopies::Note(const GroupNode3D& destination, const GroupNode3D& source)
{
    for (Copy& copy : copies_) {
        if (copy.destination == &destination && copy.source == &source) {
            ++copy.count;
            return;
        }
    }
    copies_.push_back(Copy{&destination, &source, 1});
}

void FrameCopies::Forget(const GroupNode3D& group)
{
    // Entries hold bare addresses, so one left behind could match a later group allocated at the
    // same place.
    copies_.erase(std::remove_if(copies_.begin(), copies_.end(),
                                 [&group](const Copy& copy) {
                                     return copy.destination == &group || copy.source == &group;
                                 }),
                  copies_.end());
}
