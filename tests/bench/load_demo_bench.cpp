// Time and memory of loading a large demo description, against Xerces alone
// parsing the same file into a DOM with the same parser settings, and of
// reading the parsed document alone. The file
// is named by MORVEX_BIG_DEMO (see scripts/bench-loader.sh, which generates
// one with scripts/gen-big-demo.py).
//
// Counters: peak_heap_MiB is the most memory the load held allocated at once
// (every operator new of the process is counted, Xerces' included);
// maxrss_MiB is the process's resident high-water mark, meaningful when
// each benchmark runs in a process of its own.

#include "basic_exception.h"
#include "demo_document_reader.h"
#include "demo_loader.h"
#include "hardened_dom_parser.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Keeps freed memory in the process for reuse. Otherwise glibc's dynamic
// mmap threshold decides whether the DOM's blocks are mapped afresh, and
// page-faulted in again, on every iteration, and LoadDemo's large file
// buffer raises that threshold while a bare parse leaves it low: the two
// would be timed under different allocator regimes.
const bool g_mallocTuned = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

// Bytes currently allocated through operator new, and their high-water mark.
std::size_t g_allocatedBytes = 0;
std::size_t g_peakBytes = 0;

void* CountedAllocate(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    g_allocatedBytes += malloc_usable_size(block);
    if (g_allocatedBytes > g_peakBytes)
        g_peakBytes = g_allocatedBytes;
    return block;
}

void CountedRelease(void* block) noexcept
{
    if (!block)
        return;
    g_allocatedBytes -= malloc_usable_size(block);
    std::free(block);
}

// Measures the peak of allocated memory above what was allocated at start.
class HeapPeak {
public:
    HeapPeak() : base_(g_allocatedBytes) { g_peakBytes = g_allocatedBytes; }
    double MiB() const { return double(g_peakBytes - base_) / (1024.0 * 1024.0); }

private:
    std::size_t base_;
};

double MaxRssMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// The fastest of the repetitions: the cost of the work itself once the
// allocator holds enough memory, without the noise of other processes.
double Fastest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

const char* BigDemoPath(benchmark::State& state)
{
    const char* path = std::getenv("MORVEX_BIG_DEMO");
    if (path && !*path)
        path = nullptr;
    if (!path)
        state.SkipWithError("MORVEX_BIG_DEMO is not set: generate a description with "
                            "scripts/gen-big-demo.py and name it there "
                            "(scripts/bench-loader.sh does both)");
    return path;
}

void ReportMemory(benchmark::State& state, double peakMiB)
{
    state.counters["peak_heap_MiB"] = peakMiB;
    state.counters["maxrss_MiB"] = MaxRssMiB();
}

void BM_LoadDemo(benchmark::State& state)
{
    const char* path = BigDemoPath(state);
    if (!path)
        return;
    double peakMiB = 0;
    for (auto _ : state) {
        auto demo = std::make_unique<Demo>();
        TextTable texts;
        const HeapPeak peak;
        try {
            LoadDemo(path, *demo, texts);
        } catch (const BasicException& e) {
            state.SkipWithError(e.Message());
            break;
        }
        state.PauseTiming();
        peakMiB = peak.MiB();
        demo.reset();
        state.ResumeTiming();
    }
    ReportMemory(state, peakMiB);
}
BENCHMARK(BM_LoadDemo)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// What LoadDemo costs at the least: the platform's start and end, the parse
// and the release of the document, as LoadDemo does them.
void BM_XercesParseOnly(benchmark::State& state)
{
    const char* path = BigDemoPath(state);
    if (!path)
        return;
    double peakMiB = 0;
    for (auto _ : state) {
        const HeapPeak peak;
        xercesc::XMLPlatformUtils::Initialize();
        bool parsed = false;
        {
            HardenedDomParser parser;
            parser.Get().parse(path);
            parsed = parser.Get().getDocument() && parser.Get().getErrorCount() == 0;
        }
        xercesc::XMLPlatformUtils::Terminate();
        peakMiB = peak.MiB();
        if (!parsed) {
            state.SkipWithError("the file does not parse");
            break;
        }
    }
    ReportMemory(state, peakMiB);
}
BENCHMARK(BM_XercesParseOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The reading of an already parsed document alone: the part of LoadDemo
// that is ours.
void BM_ReadParsedDocument(benchmark::State& state)
{
    const char* path = BigDemoPath(state);
    if (!path)
        return;
    xercesc::XMLPlatformUtils::Initialize();
    {
        HardenedDomParser parser;
        parser.Get().parse(path);
        const xercesc::DOMDocument* document = parser.Get().getDocument();
        if (!document || parser.Get().getErrorCount() > 0)
            state.SkipWithError("the file does not parse");
        double peakMiB = 0;
        for (auto _ : state) {
            if (!document)
                break;
            auto demo = std::make_unique<Demo>();
            TextTable texts;
            const HeapPeak peak;
            ReadDemoDocument(*document, *demo, texts);
            state.PauseTiming();
            peakMiB = peak.MiB();
            demo.reset();
            state.ResumeTiming();
        }
        ReportMemory(state, peakMiB);
    }
    xercesc::XMLPlatformUtils::Terminate();
}
BENCHMARK(BM_ReadParsedDocument)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}

void operator delete(void* block) noexcept
{
    CountedRelease(block);
}

void operator delete[](void* block) noexcept
{
    CountedRelease(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    CountedRelease(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    CountedRelease(block);
}
