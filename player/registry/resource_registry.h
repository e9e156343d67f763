#pragma once

#include "morvex.h"
#include "resource_warning.h"

#include <cstdint>
#include <functional>
#include <memory>

// Effect libraries share named objects (worlds, render textures, beats,
// swarms) through this registry without knowing who made them. Requesters
// name a resource by kind and by the index of its name in the text table; the
// producers registered for that kind are asked in registration order.

struct ProducerEntry {
    int32_t kind;
    ProduceFunction produce;
    ReleaseFunction release;
};

class ResourceRegistry {
public:
    static constexpr int32_t kGrowth = 10;
    static constexpr int32_t kPrivateCapacity = 512;

    // The one registry of the process, created on first use, never destroyed.
    static ResourceRegistry& Instance();

    // Returns the number of producer entries after adding this one.
    int32_t Register(int32_t kind, ProduceFunction produce, ReleaseFunction release);

    // The resource, or null after a warning. A private request bars everyone
    // else from the resource until it is released.
    void* Acquire(int32_t kind, int32_t nameIndex, void* arg, bool privateUse,
                  const char* requester, const char* kindText, bool& flag);

    // Ends private use of the resource and offers it to the kind's releasers.
    void Release(int32_t kind, int32_t nameIndex, void* arg);

    int32_t Capacity() const { return capacity_; }
    int32_t Count() const { return count_; }
    const ProducerEntry& Producer(int32_t index) const { return producers_[index]; }
    int32_t PrivateCount() const { return privateCount_; }

    // Takes out every producer entry for which unwanted returns true, keeping
    // the order of the others.
    void RemoveProducersIf(const std::function<bool(const ProducerEntry&)>& unwanted);

    // Ends every private use.
    void ForgetPrivateUses() { privateCount_ = 0; }

    // Back to the state at creation: no producers, no private use.
    void Clear();

private:
    void Grow();
    bool InPrivateUse(int32_t kind, int32_t nameIndex) const;
    void EndPrivateUse(int32_t kind, int32_t nameIndex);
    void* Produce(int32_t kind, const char* name, void* arg, bool& flag) const;
    void OfferRelease(int32_t kind, const char* name, void* arg) const;

    int32_t capacity_ = 0;
    int32_t count_ = 0;
    std::unique_ptr<ProducerEntry[]> producers_;
    int32_t privateCount_ = 0;
    int32_t privateKinds_[kPrivateCapacity] = {};
    int32_t privateNames_[kPrivateCapacity] = {};
};

// The registry's services with the signatures of HostServices.
extern "C" int32_t RegisterProducer(int32_t kind, ProduceFunction produce,
                                    ReleaseFunction release);
extern "C" void* AcquireResource(int32_t kind, int32_t nameIndex, void* arg, bool privateUse,
                                 const char* requester, const char* kindText, bool& flag);
extern "C" void ReleaseResource(int32_t kind, int32_t nameIndex, void* arg);

// Only for tests, which share the process-wide registry: forgets every
// producer and every private use.
void ResetResourceRegistryForTests();
