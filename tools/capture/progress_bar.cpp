/*
 * Builds the capture's progress line and limits how often it is written. Update returns early
 * until the interval since shownAt_ has passed, while Finish goes straight to Show, so the final
 * state is printed whatever the timing. Show restarts the interval and formats with the time since
 * construction.
 */
#include "progress_bar.h"

#include <unistd.h>

#include <cmath>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBarWidth = 30;

std::string Duration(double seconds)
{
    // Rounding comes before the choice of format, so 3599.6 seconds becomes 3600 and reads
    // 1:00:00, not 60:00.
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::string FormatProgress(uint64_t done, uint64_t total, double seconds)
{
    // Multiplying first keeps the integer division useful: 30 * 500 / 1000 gives 15. A total of 0
    // shows a full bar. done must not exceed total.
    const int filled = total ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
    std::string bar = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "]";
    const double fps = seconds > 0.0 ? done / seconds : 0.0;
    const std::string left =
        fps > 0.0 ? Duration((total - done) / fps) + " left" : std::string("-:-- left");
    char text[160];
    std::snprintf(text, sizeof text, "%s %llu/%llu frames %6.1f fps %s", bar.c_str(),
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                  fps, left.c_str());
    return text;
}

ProgressBar::ProgressBar(uint64_t total, bool shown, std::FILE* out)
    : total_(total),
      shown_(shown),
      terminal_(isatty(fileno(out)) != 0),
      out_(out),
      start_(Clock::now()),
      shownAt_(start_)
{
}

double ProgressBar::Seconds() const
{
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

void ProgressBar::Update(uint64_t done)
{
    const auto every = terminal_ ? std::chrono::milliseconds(200) : std::chrono::seconds(5);
    if (Clock::now() - shownAt_ >= every)
        Show(done, false);
}

void ProgressBar::Finish(uint64_t done)
{
    Show(done, true);
}

void ProgressBar::Show(uint64_t done, bool last)
{
    shownAt_ = Clock::now();
    if (!shown_)
        return;
    const std::string line = FormatProgress(done, total_, Seconds());
    // The escape sequence erases what a longer previous line left behind.
    if (terminal_)
        std::fprintf(out_, "\r%s\033[K%s", line.c_str(), last ? "\n" : "");
    else
        std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}
