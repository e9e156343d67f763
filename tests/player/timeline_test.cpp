/*
 * Plays single frames at chosen times and compares the effect calls the libraries record with the
 * exact lines expected, in order. A test adds events, calls Start once to load and match them,
 * then calls Frame for each time. Within a frame, ended events are closed first, then each library
 * begins the frame, then new events are started, and last the active ones are called. Each of
 * these passes over the tracks runs from the highest to the lowest. The runtimes carry the active
 * event and its user data from one frame to the next.
 */
#include "timeline.h"

#include "effect_library_support.h"
#include "library_host.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string kRecorder = EffectLibPath("recorder");

// Frames played by hand at chosen times, against the recording library and a
// second library that only records its begin-frame calls.
class PlayFrameTest : public testing::Test {
protected:
    PlayFrameTest()
    {
        // The order of the two libraries matters, because WithBegin expects recorder's begin-frame
        // line before plain's.
        demo_.libraries.push_back(MakeLibrary(
            kRecorder, {"Effect0", "Effect1", "Effect2", "Effect3", "Effect11", "Effect40"}));
        demo_.libraries.push_back(MakeLibrary(EffectLibPath("plain"), {}));
    }

    // Creates any lower tracks that are lacking, without events. The reference points into the
    // track's vector, so use it before the next Add, which may move the events.
    Event& Add(std::size_t track, const char* function, uint32_t start, uint32_t end,
               std::vector<int32_t> params = {})
    {
        if (demo_.tracks.size() <= track)
            demo_.tracks.resize(track + 1);
        std::vector<Event>& events = demo_.tracks[track].events;
        events.push_back(
            MakeEvent(demo_.paramArena, kRecorder, function, start, end, std::move(params)));
        return events.back();
    }

    // Call this after the last Add: PlayFrame is given a bare pointer to the runtimes, and there
    // must be one for each track.
    void Start()
    {
        LoadLibraries(demo_);
        MatchEvents(demo_);
        runtimes_.assign(demo_.tracks.size(), TrackRuntime{});
    }

    // Plays a frame and returns what the libraries recorded in it.
    Lines Frame(uint32_t t)
    {
        // The result is kept aside so that a test can compare the lines first and check it
        // afterwards.
        result_ = PlayFrame(demo_, t, runtimes_.data());
        return record_.Take();
    }

    // The recorded line of one effect call (result 0 on entry).
    static std::string Call(const char* function, int phase, uint32_t elapsed, uint32_t start,
                            uint32_t duration, const char* slot, const char* params,
                            int constant = 1)
    {
        // Phase 0 starts an event, 1 is the call of each frame and -1 ends it. The slot is "null"
        // on the starting call and "set" on later ones. The text must match the recorder's line to
        // the letter, as whole strings are compared.
        return "recorder " + std::string(function) + " phase=" + std::to_string(phase) +
               " elapsed=" + std::to_string(elapsed) + " start=" + std::to_string(start) +
               " duration=" + std::to_string(duration) + " constant=" +
               std::to_string(constant) + " result=0 slot=" + slot + " params=" + params;
    }

    // The begin-frame calls, between the list before and the list after.
    static Lines WithBegin(Lines before, const Lines& after)
    {
        // Lines in before are the ending calls and lines in after the starting and running ones.
        // Swapping them would make a correct frame fail.
        before.push_back("recorder Morvex_BeginNewFrame 0");
        before.push_back("plain Morvex_BeginNewFrame 0");
        before.insert(before.end(), after.begin(), after.end());
        return before;
    }

    RecordFile record_;
    Demo demo_;
    std::vector<TrackRuntime> runtimes_;
    bool result_ = false;
};

TEST_F(PlayFrameTest, AnEventIsStartedCalledEveryFrameAndEndedAfterItsEnd)
{
    Add(0, "Effect1", 1000, 2000, {7});
    Start();

    EXPECT_EQ(Frame(990), WithBegin({}, {}));
    EXPECT_TRUE(result_);
    // The start time is inclusive, and the starting call does not replace the running one: both
    // come in the same frame with elapsed 0.
    EXPECT_EQ(Frame(1000), WithBegin({}, {Call("Effect1", 0, 0, 1000, 1000, "null", "7"),
                                          Call("Effect1", 1, 0, 1000, 1000, "set", "7")}));
    EXPECT_EQ(runtimes_[0].activeEvent, 0);
    EXPECT_NE(runtimes_[0].userData, nullptr);
    // The end time is inclusive too. Only a frame later than 2000 ends the event, and its elapsed
    // time of 1010 then exceeds the duration.
    EXPECT_EQ(Frame(2000), WithBegin({}, {Call("Effect1", 1, 1000, 1000, 1000, "set", "7")}));
    EXPECT_EQ(Frame(2010), WithBegin({Call("Effect1", -1, 1010, 1000, 1000, "set", "7")}, {}));
    EXPECT_TRUE(result_);
    EXPECT_EQ(runtimes_[0].activeEvent, -1);
    EXPECT_EQ(runtimes_[0].userData, nullptr);
    EXPECT_EQ(Frame(2020), WithBegin({}, {}));
}

TEST_F(PlayFrameTest, ATrackHandsOverFromOneEventToTheNextWithinOneFrame)
{
    Add(0, "Effect1", 100, 200, {5});
    Add(0, "Effect2", 210, 300, {6, 8});
    Start();

    Frame(150);
    // Elapsed time counts from each event's own start: 250 - 100 = 150 for the one that ends, 250
    // - 210 = 40 for the one that starts.
    EXPECT_EQ(Frame(250), WithBegin({Call("Effect1", -1, 150, 100, 100, "set", "5")},
                                    {Call("Effect2", 0, 40, 210, 90, "null", "6,8"),
                                     Call("Effect2", 1, 40, 210, 90, "set", "6,8")}));
    EXPECT_EQ(runtimes_[0].activeEvent, 1);
}

TEST_F(PlayFrameTest, HigherTracksAreCalledFirstInEveryPhase)
{
    Add(0, "Effect1", 0, 100, {10});
    Add(1, "Effect1", 0, 100, {11});
    Add(2, "Effect1", 50, 150, {12});
    // At time 0 the event before it has not ended, so the search stops there, and by the time that
    // one is over this one is too.
    Add(2, "Effect1", 0, 30, {22});
    Start();

    EXPECT_EQ(Frame(0), WithBegin({}, {Call("Effect1", 0, 0, 0, 100, "null", "11"),
                                       Call("Effect1", 0, 0, 0, 100, "null", "10"),
                                       Call("Effect1", 1, 0, 0, 100, "set", "11"),
                                       Call("Effect1", 1, 0, 0, 100, "set", "10")}))
        << "the out-of-order second event of track 2 is never found";
    // All starting calls precede the running ones, so track 2's start comes before the calls of
    // tracks 1 and 0, which were already active.
    EXPECT_EQ(Frame(60), WithBegin({}, {Call("Effect1", 0, 10, 50, 100, "null", "12"),
                                        Call("Effect1", 1, 10, 50, 100, "set", "12"),
                                        Call("Effect1", 1, 60, 0, 100, "set", "11"),
                                        Call("Effect1", 1, 60, 0, 100, "set", "10")}));
    EXPECT_EQ(Frame(110), WithBegin({Call("Effect1", -1, 110, 0, 100, "set", "11"),
                                     Call("Effect1", -1, 110, 0, 100, "set", "10")},
                                    {Call("Effect1", 1, 60, 50, 100, "set", "12")}));
}

TEST_F(PlayFrameTest, NewEventsOnSeveralTracksStartFromTheLastTrack)
{
    Add(0, "Effect1", 100, 200, {0});
    // A different function on the middle track makes the order visible, and its empty list shows a
    // call without parameters.
    Add(1, "Effect0", 100, 200);
    Add(2, "Effect1", 100, 200, {2});
    Start();

    EXPECT_EQ(Frame(100), WithBegin({}, {Call("Effect1", 0, 0, 100, 100, "null", "2"),
                                         Call("Effect0", 0, 0, 100, 100, "null", ""),
                                         Call("Effect1", 0, 0, 100, 100, "null", "0"),
                                         Call("Effect1", 1, 0, 100, 100, "set", "2"),
                                         Call("Effect0", 1, 0, 100, 100, "set", ""),
                                         Call("Effect1", 1, 0, 100, 100, "set", "0")}));
}

TEST_F(PlayFrameTest, AFalseResultSkipsTheLowerTracksInThatFrameOnly)
{
    Add(0, "Effect1", 0, 1000, {0});
    Add(1, "Effect1", 0, 1000, {1});
    Add(2, "Effect1", 0, 100, {-1});  // fails every frame while active
    Start();

    // The failure cuts short only the running calls: all three events are started, but tracks 1
    // and 0 get no phase 1 call in this frame.
    EXPECT_EQ(Frame(50), WithBegin({}, {Call("Effect1", 0, 50, 0, 100, "null", "-1"),
                                        Call("Effect1", 0, 50, 0, 1000, "null", "1"),
                                        Call("Effect1", 0, 50, 0, 1000, "null", "0"),
                                        Call("Effect1", 1, 50, 0, 100, "set", "-1")}));
    EXPECT_FALSE(result_);
    // Tracks 1 and 0 go on with phase 1 and a set slot; they were started in the failed frame and
    // are not started again.
    EXPECT_EQ(Frame(110), WithBegin({Call("Effect1", -1, 110, 0, 100, "set", "-1")},
                                    {Call("Effect1", 1, 110, 0, 1000, "set", "1"),
                                     Call("Effect1", 1, 110, 0, 1000, "set", "0")}));
    EXPECT_TRUE(result_);
}

TEST_F(PlayFrameTest, TheLowestTrackFailingMakesTheFrameFalse)
{
    // Track 0 is called last, so its failure skips no other track and shows only in the frame's
    // result.
    Add(0, "Effect2", 0, 100, {-1, 4});
    Add(1, "Effect1", 0, 100, {1});
    Start();
    Frame(0);
    EXPECT_FALSE(result_);
}

TEST_F(PlayFrameTest, OnlyTheFirstEventNotEndedCanBeActive)
{
    Add(0, "Effect1", 500, 600, {1});
    Add(0, "Effect1", 100, 200, {2});  // out of order: never reached
    Add(1, "Effect1", 100, 200, {3});
    Add(1, "Effect1", 150, 300, {4});  // overlaps the event before it
    Start();

    // The second event of track 1 starts at 150 as well, but must wait until the first is over.
    EXPECT_EQ(Frame(150), WithBegin({}, {Call("Effect1", 0, 50, 100, 100, "null", "3"),
                                         Call("Effect1", 1, 50, 100, 100, "set", "3")}));
    EXPECT_EQ(Frame(170), WithBegin({}, {Call("Effect1", 1, 70, 100, 100, "set", "3")}));
    // Taking over late does not shift the event: elapsed is 210 - 150 = 60, as if it had run since
    // its start.
    EXPECT_EQ(Frame(210), WithBegin({Call("Effect1", -1, 110, 100, 100, "set", "3")},
                                    {Call("Effect1", 0, 60, 150, 150, "null", "4"),
                                     Call("Effect1", 1, 60, 150, 150, "set", "4")}));
    EXPECT_EQ(runtimes_[0].activeEvent, -1);
}

TEST_F(PlayFrameTest, AnEarlierFrameTimeFindsTheEarlierEventAgain)
{
    Add(0, "Effect1", 100, 200, {1});
    Add(0, "Effect1", 300, 400, {2});
    Start();
    Frame(350);
    // The search begins again at the first event of the track. Elapsed time is unsigned, so ending
    // an event before its own start wraps: 150 - 300 becomes 4294967146.
    EXPECT_EQ(Frame(150), WithBegin({Call("Effect1", -1, 150u - 300u, 300, 100, "set", "2")},
                                    {Call("Effect1", 0, 50, 100, 100, "null", "1"),
                                     Call("Effect1", 1, 50, 100, 100, "set", "1")}));
    EXPECT_EQ(Frame(450), WithBegin({Call("Effect1", -1, 350, 100, 100, "set", "1")}, {}));
}

TEST_F(PlayFrameTest, AnEventBetweenTwoFramesIsNeverCalled)
{
    Add(0, "Effect1", 110, 120, {1});
    Add(0, "Effect1", 200, 300, {2});
    Start();
    EXPECT_EQ(Frame(100), WithBegin({}, {}));
    // The first event ended at 120 and is passed over without a start or an end call, while the
    // second is not due until 200.
    EXPECT_EQ(Frame(130), WithBegin({}, {}));
}

TEST_F(PlayFrameTest, ForwardsFortyWordsAndNeverCallsAnEventWithMore)
{
    std::vector<int32_t> forty;
    std::string recorded;
    for (int32_t i = 1; i <= 40; ++i) {
        forty.push_back(i * 3);
        recorded += (i > 1 ? "," : "") + std::to_string(i * 3);
    }
    Add(0, "Effect0", 0, 100);
    Add(1, "Effect40", 0, 100, forty);
    // Add took its own copy for track 1, so the extra word makes 41 for track 2 alone.
    forty.push_back(0);
    Add(2, "Effect40", 0, 100, forty);
    Start();

    // Track 2 leaves no line, and its failure keeps the lower tracks from their running calls.
    // Their starting calls are made all the same.
    EXPECT_EQ(Frame(0), WithBegin({}, {Call("Effect40", 0, 0, 0, 100, "null", recorded.c_str()),
                                       Call("Effect0", 0, 0, 0, 100, "null", "")}));
    EXPECT_FALSE(result_) << "the call that cannot be made counts as false";
    // The event still counts as active although nothing was called for it.
    EXPECT_EQ(runtimes_[2].activeEvent, 0);
    EXPECT_EQ(Frame(110), WithBegin({Call("Effect40", -1, 110, 0, 100, "set", recorded.c_str()),
                                     Call("Effect0", -1, 110, 0, 100, "set", "")},
                                    {}));
    EXPECT_TRUE(result_);
}

TEST_F(PlayFrameTest, TellsWhetherAParameterCanChange)
{
    Event& varying = Add(0, "Effect2", 0, 100);
    // Replaces the empty list while the reference is still good, that is, before the next Add.
    SetEventParams(varying, demo_.paramArena,
                   {ConstantParam(9),
                    KindedCurve{ParamKind::Sine, ParamCurve{SineCurve{0, 1000, 0, 42}}}});
    Add(1, "Effect3", 0, 100, {1, 2, 3});
    Start();

    // The sine comes to 42 here, yet Effect2 is told constant=0, while Effect3 with three plain
    // constants gets 1.
    EXPECT_EQ(Frame(20), WithBegin({}, {Call("Effect3", 0, 20, 0, 100, "null", "1,2,3"),
                                        Call("Effect2", 0, 20, 0, 100, "null", "9,42", 0),
                                        Call("Effect3", 1, 20, 0, 100, "set", "1,2,3"),
                                        Call("Effect2", 1, 20, 0, 100, "set", "9,42", 0)}));
}

TEST_F(PlayFrameTest, WithoutTracksOnlyTheLibrariesBeginAFrame)
{
    // There are no runtimes either, and a frame with nothing to call counts as true.
    Start();
    EXPECT_EQ(Frame(0), WithBegin({}, {}));
    EXPECT_TRUE(result_);
}

}  // namespace
