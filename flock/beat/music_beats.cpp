#include "music_beats.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr uint_t kHop = 512;
constexpr uint_t kWindow = 1024;
// Onsets are looked for in quarters of a hop: the tracker places its beats
// only to the hop (11.6 ms at 44.1 kHz), the onsets give the grid its
// precision. The "complex" detection function reports the start of a drum
// within a millisecond or two.
constexpr uint_t kOnsetHop = kHop / 4;
constexpr char kOnsetMethod[] = "complex";

// aubio reports why a file cannot be opened through its log, one line per
// reader it tried; the first is kept as the reason, and nothing is printed.
void KeepFirstError(sint_t, const char_t* message, void* data)
{
    auto* reason = static_cast<std::string*>(data);
    if (reason->empty()) {
        *reason = message;
        while (!reason->empty() && (reason->back() == '\n' || reason->back() == ' '))
            reason->pop_back();
    }
}

class QuietAubio {
public:
    explicit QuietAubio(std::string& reason)
    {
        aubio_log_set_level_function(AUBIO_LOG_ERR, KeepFirstError, &reason);
        aubio_log_set_level_function(AUBIO_LOG_WRN, KeepFirstError, &reason);
    }
    ~QuietAubio() { aubio_log_reset(); }
    QuietAubio(const QuietAubio&) = delete;
    QuietAubio& operator=(const QuietAubio&) = delete;
};

struct SourceDeleter {
    void operator()(aubio_source_t* source) const { del_aubio_source(source); }
};
struct TempoDeleter {
    void operator()(aubio_tempo_t* tempo) const { del_aubio_tempo(tempo); }
};
struct OnsetDeleter {
    void operator()(aubio_onset_t* onset) const { del_aubio_onset(onset); }
};
struct VectorDeleter {
    void operator()(fvec_t* vector) const { del_fvec(vector); }
};

// The loudness of a hop, on a logarithmic scale.
float Loudness(const fvec_t& samples, uint_t count)
{
    double energy = 0;
    for (uint_t i = 0; i < count; ++i)
        energy += static_cast<double>(samples.data[i]) * samples.data[i];
    return static_cast<float>(std::log10(energy / kHop + 1e-10));
}

// Runs the onset detector over a hop in quarters, keeping the onsets found.
void FindOnsets(aubio_onset_t& detector, const fvec_t& samples, fvec_t& quarter, fvec_t& found,
                std::vector<double>& onsets)
{
    for (uint_t start = 0; start < kHop; start += kOnsetHop) {
        std::copy(samples.data + start, samples.data + start + kOnsetHop, quarter.data);
        aubio_onset_do(&detector, &quarter, &found);
        if (found.data[0] != 0)
            onsets.push_back(aubio_onset_get_last_ms(&detector));
    }
}

}  // namespace

bool HearBeats(const std::string& path, HeardBeats& heard, std::string& reason)
{
    reason.clear();
    QuietAubio quiet(reason);
    std::unique_ptr<aubio_source_t, SourceDeleter> source(
        new_aubio_source(path.c_str(), 0, kHop));
    if (!source) {
        if (reason.empty())
            reason = "no reader knows its format";
        return false;
    }
    const uint_t rate = aubio_source_get_samplerate(source.get());
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(
        rate > 0 ? new_aubio_tempo("default", kWindow, kHop, rate) : nullptr);
    std::unique_ptr<aubio_onset_t, OnsetDeleter> onset(
        rate > 0 ? new_aubio_onset(kOnsetMethod, kWindow, kOnsetHop, rate) : nullptr);
    if (!tempo || !onset) {
        reason = "it has no usable sample rate";
        return false;
    }
    std::unique_ptr<fvec_t, VectorDeleter> samples(new_fvec(kHop));
    std::unique_ptr<fvec_t, VectorDeleter> quarter(new_fvec(kOnsetHop));
    std::unique_ptr<fvec_t, VectorDeleter> found(new_fvec(1));  // a beat or an onset in this hop
    heard = HeardBeats{};
    heard.hopMs = 1000.0 * kHop / rate;
    const double longestHops = kLongestHeardMs / heard.hopMs;
    float lastLoudness = Loudness(*samples, 0);
    uint64_t frames = 0;
    uint_t read = kHop;
    while (read == kHop && heard.attacks.size() < longestHops) {
        read = 0;
        aubio_source_do(source.get(), samples.get(), &read);
        frames += read;
        aubio_tempo_do(tempo.get(), samples.get(), found.get());
        if (found->data[0] != 0)
            heard.beats.push_back(aubio_tempo_get_last_ms(tempo.get()));
        FindOnsets(*onset, *samples, *quarter, *found, heard.onsets);
        const float loudness = Loudness(*samples, std::min(read, kHop));
        heard.attacks.push_back(std::max(0.0f, loudness - lastLoudness));
        lastLoudness = loudness;
    }
    const uint_t duration = aubio_source_get_duration(source.get());
    heard.durationMs = 1000.0 * std::max<uint64_t>(duration, frames) / rate;
    std::sort(heard.beats.begin(), heard.beats.end());
    std::sort(heard.onsets.begin(), heard.onsets.end());
    return true;
}
