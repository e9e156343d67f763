#include "beat_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void Paint(Frame& frame, int x, int y, PictureColour colour)
{
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height)
        return;
    uint8_t* pixel = frame.pixels.data() + (static_cast<size_t>(y) * frame.width + x) * 4;
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

// A vertical line in the row of time ms, from height top (0 is the row's
// top) down to bottom, not included.
void PaintAt(Frame& frame, double ms, int top, int bottom, PictureColour colour)
{
    const int row = static_cast<int>(ms / kPictureRowMs);
    const int x = static_cast<int>((ms - double(row) * kPictureRowMs) / kPictureMsPerPixel);
    for (int y = top; y < bottom; ++y)
        Paint(frame, x, row * kPictureRowHeight + y, colour);
}

Frame BlankPicture(double durationMs)
{
    const int rows = std::max(1, static_cast<int>(std::ceil(durationMs / kPictureRowMs)));
    Frame frame;
    frame.Resize(kPictureWidth, rows * kPictureRowHeight);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            Paint(frame, x, y, kPictureBackground);
    return frame;
}

void PaintSeconds(Frame& frame, double durationMs)
{
    for (double ms = 0; ms < durationMs; ms += 1000)
        PaintAt(frame, ms, kPictureGridHeight + 1, kPictureGridHeight + 1 + kPictureTicksHeight,
                kPictureTick);
}

void PaintGrid(Frame& frame, const BeatGrid& grid, double durationMs)
{
    for (double beat = grid.firstBeat; beat < durationMs; beat += grid.period)
        PaintAt(frame, beat, 0, kPictureGridHeight, kPictureGrid);
}

// The strength that fills a bar: nearly the strongest onset, so that a
// single burst (the first sound after silence rises from nothing) does not
// squash the rest.
float FullStrength(const std::vector<float>& attacks)
{
    std::vector<float> sorted(attacks);
    if (sorted.empty())
        return 1;
    const size_t at = sorted.size() - 1 - sorted.size() / 200;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.end());
    return sorted[at] > 0 ? sorted[at] : 1;
}

// Each pixel's bar shows the strongest onset of the hops that overlap it.
void PaintOnsets(Frame& frame, const HeardBeats& heard, double durationMs)
{
    if (!(heard.hopMs > 0))
        return;
    const float full = FullStrength(heard.attacks);
    for (double ms = 0; ms < durationMs; ms += kPictureMsPerPixel) {
        const size_t first = static_cast<size_t>(ms / heard.hopMs);
        const size_t last = static_cast<size_t>((ms + kPictureMsPerPixel) / heard.hopMs);
        float strongest = 0;
        for (size_t hop = first; hop <= last && hop < heard.attacks.size(); ++hop)
            strongest = std::max(strongest, heard.attacks[hop]);
        const int height =
            static_cast<int>(std::lround(std::min(1.0f, strongest / full) * kPictureBarsHeight));
        PaintAt(frame, ms, kPictureGridHeight - height, kPictureGridHeight, kPictureOnset);
    }
}

}  // namespace

Frame DrawBeatPicture(const HeardBeats& heard, const FoundBeats& found)
{
    // Only what was listened to is drawn.
    const double durationMs = std::min(found.durationMs, kLongestHeardMs);
    Frame frame = BlankPicture(durationMs);
    PaintSeconds(frame, durationMs);
    if (found.steady && found.grid.period > 0)
        PaintGrid(frame, found.grid, durationMs);
    PaintOnsets(frame, heard, durationMs);
    return frame;
}
