// Prints, as a Markdown table, how well Flock finds the beats of music files
// of known tempo: measure_beats FILE BPM [FILE BPM...]. Each file's beat 0
// must be at 0 ms (as scripts/make-demo-music.sh makes them).
#include "beat_accuracy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 != 1) {
        std::fprintf(stderr, "usage: %s FILE BPM [FILE BPM...]\n", argv[0]);
        return 2;
    }
    std::printf("| music | true tempo | tempo found | first beat | beats | farthest from a true beat |\n");
    std::printf("|---|---|---|---|---|---|\n");
    int failures = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string path = argv[i];
        const double bpm = std::atof(argv[i + 1]);
        BeatAccuracy accuracy;
        std::string reason;
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!MeasureBeatAccuracy(path, bpm, accuracy, reason)) {
            std::printf("| %s | %g BPM | unreadable: %s | | | |\n", name.c_str(), bpm, reason.c_str());
            ++failures;
        } else if (!accuracy.steady) {
            std::printf("| %s | %g BPM | no steady beat | | | |\n", name.c_str(), bpm);
            ++failures;
        } else {
            std::printf("| %s, %.0f s | %g BPM | %.3f BPM | %.1f ms | %d | %.1f ms |\n",
                        name.c_str(), accuracy.durationMs / 1000, bpm, accuracy.bpm,
                        accuracy.firstBeatMs, accuracy.beats, accuracy.worstMs);
        }
    }
    return failures == 0 ? 0 : 1;
}
