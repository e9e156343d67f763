/*
 * Keeps a growing table of producers and releasers by kind, and a fixed list of the resources in
 * private use. Acquire turns a name index into a name, refuses what is in private use, then asks
 * the producers in order until one returns a resource. Release ends the private use and offers the
 * name to the releasers in the same order. The extern "C" functions at the end pass their
 * arguments straight to the one registry.
 */
#include "resource_registry.h"

#include "resource_warning.h"
#include "text_table.h"

ResourceRegistry& ResourceRegistry::Instance()
{
    // Deliberately never destroyed: libraries may still release resources
    // while the process winds down.
    static ResourceRegistry* registry = new ResourceRegistry;
    return *registry;
}

// The result is the new count, so the entry's index is one less: the first call returns 1 for
// entry 0.
int32_t ResourceRegistry::Register(int32_t kind, ProduceFunction produce, ReleaseFunction release)
{
    if (count_ == capacity_)
        Grow();
    producers_[count_] = ProducerEntry{kind, produce, release};
    return ++count_;
}

void ResourceRegistry::Grow()
{
    // A full table of 10 becomes one of 20. References from Producer end here, as the old array is
    // freed when the new one takes its place.
    const int32_t capacity = capacity_ + kGrowth;
    auto producers = std::make_unique<ProducerEntry[]>(capacity);  // zeroed
    for (int32_t i = 0; i < count_; ++i)
        producers[i] = producers_[i];
    producers_ = std::move(producers);
    capacity_ = capacity;
}

void* ResourceRegistry::Acquire(int32_t kind, int32_t nameIndex, void* arg, bool privateUse,
                                const char* requester, const char* kindText, bool& flag)
{
    const char* name = GetText(nameIndex);
    if (!name) {
        WarnAboutResource("%s could not find the name for the %s nr %d", requester, kindText,
                          nameIndex);
        return nullptr;
    }
    // The list records no requester, so the holder is refused as well if it asks again before
    // releasing.
    if (InPrivateUse(kind, nameIndex)) {
        WarnAboutResource("%s tried to use the %s %s, but it's already in private use!",
                          requester, kindText, name);
        return nullptr;
    }
    // Refused before any producer is asked, so that nothing is handed out
    // that could not be recorded and would never be barred from others.
    if (privateUse && privateCount_ == kPrivateCapacity) {
        WarnAboutResource("%s could not take the %s %s for private use, "
                          "the private-use list is full",
                          requester, kindText, name);
        return nullptr;
    }
    void* resource = Produce(kind, name, arg, flag);
    if (!resource) {
        WarnAboutResource("%s could not find the %s named %s", requester, kindText, name);
        return nullptr;
    }
    // Recorded only now, so a request that no producer could meet leaves nothing barred.
    if (privateUse) {
        privateKinds_[privateCount_] = kind;
        privateNames_[privateCount_] = nameIndex;
        ++privateCount_;
    }
    return resource;
}

void* ResourceRegistry::Produce(int32_t kind, const char* name, void* arg, bool& flag) const
{
    for (int32_t i = 0; i < count_; ++i) {
        // A library may register a kind without a producer or releaser.
        if (producers_[i].kind != kind || !producers_[i].produce)
            continue;
        if (void* resource = producers_[i].produce(name, arg, flag))
            return resource;
    }
    return nullptr;
}

bool ResourceRegistry::InPrivateUse(int32_t kind, int32_t nameIndex) const
{
    for (int32_t i = 0; i < privateCount_; ++i) {
        // Names are compared by index, not by text.
        if (privateKinds_[i] == kind && privateNames_[i] == nameIndex)
            return true;
    }
    return false;
}

void ResourceRegistry::Release(int32_t kind, int32_t nameIndex, void* arg)
{
    // Comes before the checks on the name, so private use ends even when the index gives no name
    // and no releaser is asked.
    EndPrivateUse(kind, nameIndex);
    if (nameIndex < 0)
        return;
    if (const char* name = GetText(nameIndex))
        OfferRelease(kind, name, arg);
}

void ResourceRegistry::EndPrivateUse(int32_t kind, int32_t nameIndex)
{
    for (int32_t i = 0; i < privateCount_; ++i) {
        if (privateKinds_[i] != kind || privateNames_[i] != nameIndex)
            continue;
        // The order of the list does not matter: the last entry fills the gap.
        --privateCount_;
        // With entries A, B, C, ending A leaves C, B. When the last entry ends, it is copied onto
        // itself.
        privateKinds_[i] = privateKinds_[privateCount_];
        privateNames_[i] = privateNames_[privateCount_];
        return;
    }
}

void ResourceRegistry::OfferRelease(int32_t kind, const char* name, void* arg) const
{
    for (int32_t i = 0; i < count_; ++i) {
        const ProducerEntry& entry = producers_[i];
        // A releaser that returns true has taken the release, and later ones are not asked.
        if (entry.kind == kind && entry.release && entry.release(name, arg))
            return;
    }
}

void ResourceRegistry::RemoveProducersIf(
    const std::function<bool(const ProducerEntry&)>& unwanted)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count_; ++i) {
        // kept never passes i, so no entry is overwritten before it is looked at: when B leaves A,
        // B, C, entry C moves from slot 2 to slot 1.
        if (!unwanted(producers_[i]))
            producers_[kept++] = producers_[i];
    }
    // The slots left over are blanked so that they hold no old function pointers; the capacity
    // stays.
    for (int32_t i = kept; i < count_; ++i)
        producers_[i] = ProducerEntry{};
    count_ = kept;
}

void ResourceRegistry::Clear()
{
    // With capacity and count both 0, the next Register finds the table full and allocates a new
    // one.
    capacity_ = 0;
    count_ = 0;
    producers_.reset();
    privateCount_ = 0;
}

extern "C" int32_t RegisterProducer(int32_t kind, ProduceFunction produce, ReleaseFunction release)
{
    return ResourceRegistry::Instance().Register(kind, produce, release);
}

extern "C" void* AcquireResource(int32_t kind, int32_t nameIndex, void* arg, bool privateUse,
                                 const char* requester, const char* kindText, bool& flag)
{
    return ResourceRegistry::Instance().Acquire(kind, nameIndex, arg, privateUse, requester,
                                                kindText, flag);
}

extern "C" void ReleaseResource(int32_t kind, int32_t nameIndex, void* arg)
{
    ResourceRegistry::Instance().Release(kind, nameIndex, arg);
}

void ResetResourceRegistryForTests()
{
    ResourceRegistry::Instance().Clear();
}
