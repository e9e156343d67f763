/*
 * Checks a process-wide registry that finds resources by asking producer callbacks registered per
 * kind and passes releases on to the matching releaser callbacks. The stub callbacks log who was
 * asked for which name in `calls`, and warnings land in `warnings`, so a test compares the
 * returned pointer with these two lists. The fixture resets the registry and the lists around a
 * test, but the text table keeps growing, so names are added afresh and addressed by the index
 * AddName gives. A successful private request occupies a place in a bounded list until it is
 * released, while shared requests leave no trace there.
 */
#include "log.h"
#include "morvex.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int32_t kTexture = MORVEX_KIND_TXTR;
constexpr int32_t kWorld = MORVEX_KIND_3DWR;

// The text table is process-wide and never emptied: every test adds the
// names it needs and uses the indices they get.
int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    // The count is read before the text is added, because a new text goes to the end and its index
    // equals the old count. With 7 texts present the new one gets index 7; reading the count
    // afterwards would give 8, one past it.
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

std::vector<std::string> warnings;
std::vector<std::string> calls;  // "producer:name" or "releaser:name" in call order
// Written by ProduceFirst and AcceptRelease but not by the other stubs, so a test that checks the
// argument has to register one of these two.
void* lastArg = nullptr;

void CaptureWarning(const char* text)
{
    warnings.emplace_back(text);
}

// These three exist for their addresses. The distinct pointers tell a test which producer
// answered, and the int values are never read.
int firstResource;
int secondResource;
int anyResource;

// Has only the resource named "first".
void* ProduceFirst(const char* name, void* arg, bool& flag)
{
    // Logged before the name is compared, so a producer that was asked and had nothing still shows
    // up in the call order.
    calls.push_back(std::string("first:") + name);
    lastArg = arg;
    flag = true;
    return std::strcmp(name, "first") == 0 ? &firstResource : nullptr;
}

// Has every resource.
void* ProduceSecond(const char* name, void*, bool&)
{
    calls.push_back(std::string("second:") + name);
    return &secondResource;
}

void* ProduceAny(const char* name, void*, bool&)
{
    calls.push_back(std::string("any:") + name);
    return &anyResource;
}

// A null result makes the registry go on to the next producer of the kind, or fail with a warning
// if there is none.
void* ProduceNothing(const char* name, void*, bool&)
{
    calls.push_back(std::string("nothing:") + name);
    return nullptr;
}

// Returning false passes the release on to the next releaser. lastArg is left alone here, so an
// argument seen after a release must have come through AcceptRelease.
bool DeclineRelease(const char* name, void*)
{
    calls.push_back(std::string("decline:") + name);
    return false;
}

bool AcceptRelease(const char* name, void* arg)
{
    calls.push_back(std::string("accept:") + name);
    lastArg = arg;
    return true;
}

class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lists are cleared after the reset, so nothing recorded on the way in counts towards
        // the test.
        ResetResourceRegistryForTests();
        SetResourceWarningFunction(CaptureWarning);
        warnings.clear();
        calls.clear();
        lastArg = nullptr;
    }

    void TearDown() override
    {
        // The warning function is process-wide too. Without this, warnings raised after the test
        // would still go to CaptureWarning, or to the log function that the last test installs.
        SetResourceWarningFunction(nullptr);
        ResetResourceRegistryForTests();
    }

    // Passes no argument and drops the flag, for tests that look at neither. The label stays
    // "Texture" even for kWorld, since it is just text for the warnings and plays no part in the
    // lookup.
    static void* Acquire(int32_t kind, int32_t nameIndex, bool privateUse)
    {
        bool flag = false;
        return AcquireResource(kind, nameIndex, nullptr, privateUse, "Tester", "Texture", flag);
    }
};

TEST_F(ResourceRegistryTest, RegistrationCountsAndGrowsByTenKeepingEntries)
{
    // The return value is the number of producers after the call, not the index of the new one, so
    // the first registration gives 1.
    EXPECT_EQ(1, RegisterProducer(100, ProduceFirst, DeclineRelease));
    EXPECT_EQ(2, RegisterProducer(101, ProduceSecond, AcceptRelease));
    EXPECT_EQ(3, RegisterProducer(102, ProduceAny, DeclineRelease));
    // Seven more, kinds 103 to 109, bring the count to exactly 10 and fill the first block without
    // making it grow.
    for (int32_t kind = 103; kind < 110; ++kind)
        RegisterProducer(kind, ProduceNothing, AcceptRelease);
    const ResourceRegistry& registry = ResourceRegistry::Instance();
    EXPECT_EQ(10, registry.Capacity());

    // The eleventh entry finds no room, so the capacity goes from 10 to 20 and the ten existing
    // entries have to survive the move in their old order.
    EXPECT_EQ(11, RegisterProducer(110, ProduceAny, AcceptRelease));

    EXPECT_EQ(20, registry.Capacity());
    EXPECT_EQ(11, registry.Count());
    EXPECT_EQ(100, registry.Producer(0).kind);
    EXPECT_EQ(ProduceFirst, registry.Producer(0).produce);
    EXPECT_EQ(DeclineRelease, registry.Producer(0).release);
    EXPECT_EQ(ProduceSecond, registry.Producer(1).produce);
    for (int32_t i = 3; i < 10; ++i) {
        EXPECT_EQ(100 + i, registry.Producer(i).kind);
        EXPECT_EQ(ProduceNothing, registry.Producer(i).produce);
    }
    EXPECT_EQ(110, registry.Producer(10).kind);
    // Places 11 to 19 lie past the count but within the capacity. They must read as zero and null,
    // so growth may not leave the new places uninitialised.
    for (int32_t i = 11; i < 20; ++i) {
        EXPECT_EQ(0, registry.Producer(i).kind);
        EXPECT_EQ(nullptr, registry.Producer(i).produce);
        EXPECT_EQ(nullptr, registry.Producer(i).release);
    }
}

struct ProducerOrderCase {
    const char* name;
    void* expected;
    // The full list expected in `calls`, which also proves that producers after the successful one
    // were not asked.
    std::vector<std::string> calls;
};

TEST_F(ResourceRegistryTest, ProducersOfTheKindAreAskedInOrderUntilOneHasIt)
{
    RegisterProducer(kTexture, ProduceFirst, DeclineRelease);
    RegisterProducer(kWorld, ProduceAny, DeclineRelease);  // another kind: never asked
    RegisterProducer(kTexture, ProduceSecond, DeclineRelease);
    const ProducerOrderCase cases[] = {
        {"first", &firstResource, {"first:first"}},
        {"elsewhere", &secondResource, {"first:elsewhere", "second:elsewhere"}},
    };
    for (const ProducerOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run against one set of producers, so the calls of the first case must not
        // leak into the second.
        calls.clear();
        EXPECT_EQ(c.expected, Acquire(kTexture, AddName(c.name), false));
        EXPECT_EQ(c.calls, calls);
    }
    // ProduceFirst returning null for "elsewhere" is not a failure as long as a later producer has
    // the resource.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ResourceRegistryTest, ArgumentAndFlagPassBetweenRequesterAndProducer)
{
    RegisterProducer(kTexture, ProduceFirst, DeclineRelease);
    int arg = 0;
    bool flag = false;
    EXPECT_EQ(&firstResource, AcquireResource(kTexture, AddName("first"), &arg, false, "Tester",
                                              "Texture", flag));
    // The registry hands the requester's pointer through unchanged, and the flag travels back by
    // reference from the producer.
    EXPECT_EQ(&arg, lastArg);
    EXPECT_TRUE(flag);
}

TEST_F(ResourceRegistryTest, SharedAcquisitionRepeatsAndAsksTheProducerEachTime)
{
    RegisterProducer(kTexture, ProduceAny, DeclineRelease);
    const int32_t index = AddName("shared");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(&anyResource, Acquire(kTexture, index, false));
    // Five requests give five calls, so a pointer found earlier is not remembered and the producer
    // decides anew.
    EXPECT_EQ(5u, calls.size());
    EXPECT_EQ(0, ResourceRegistry::Instance().PrivateCount());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ResourceRegistryTest, PrivateUseBarsEveryLaterRequestUntilReleased)
{
    RegisterProducer(kTexture, ProduceAny, AcceptRelease);
    for (bool secondIsPrivate : {false, true}) {
        SCOPED_TRACE(secondIsPrivate);
        warnings.clear();
        calls.clear();
        // The table accepts the same text again, so the second round gets an index of its own.
        const int32_t index = AddName("mine");
        ASSERT_EQ(&anyResource, Acquire(kTexture, index, true));

        // A private holder bars a shared request as well as a second private one, hence the two
        // rounds of the loop.
        EXPECT_EQ(nullptr, Acquire(kTexture, index, secondIsPrivate));
        EXPECT_EQ(std::vector<std::string>{"Tester tried to use the Texture mine, but it's "
                                           "already in private use!"},
                  warnings);
        EXPECT_EQ(std::vector<std::string>{"any:mine"}, calls);  // the barred request asks no one

        ReleaseResource(kTexture, index, nullptr);
        EXPECT_EQ(&anyResource, Acquire(kTexture, index, secondIsPrivate));
        // In the first round the resource was taken for shared use, so there is no private entry
        // to remove. The count must stay at 0 in that case too.
        ReleaseResource(kTexture, index, nullptr);
        EXPECT_EQ(0, ResourceRegistry::Instance().PrivateCount());
    }
}

TEST_F(ResourceRegistryTest, PrivateUseIsKeyedByKindAndNameIndexNotByText)
{
    RegisterProducer(kTexture, ProduceAny, AcceptRelease);
    RegisterProducer(kWorld, ProduceSecond, AcceptRelease);
    const int32_t index = AddName("twin");
    const int32_t sameText = AddName("twin");
    ASSERT_EQ(&anyResource, Acquire(kTexture, index, true));

    // The private entry is the pair of kTexture and `index`. The same index under another kind,
    // and another index with the same text, are different keys and stay available.
    EXPECT_EQ(&secondResource, Acquire(kWorld, index, false));
    // The shared request just before does not stand in the way of private use, because shared use
    // is not recorded.
    EXPECT_EQ(&secondResource, Acquire(kWorld, index, true));
    EXPECT_EQ(&anyResource, Acquire(kTexture, sameText, false));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ResourceRegistryTest, ReleasingOneOfSeveralPrivateEntriesFreesOnlyThatOne)
{
    RegisterProducer(kTexture, ProduceAny, AcceptRelease);
    const int32_t a = AddName("a");
    const int32_t b = AddName("b");
    const int32_t c = AddName("c");
    for (int32_t index : {a, b, c})
        ASSERT_EQ(&anyResource, Acquire(kTexture, index, true));

    // Releasing the first of three entries shows that closing the gap loses neither of the others:
    // the count falls from 3 to 2, and b and c stay barred.
    ReleaseResource(kTexture, a, nullptr);

    EXPECT_EQ(2, ResourceRegistry::Instance().PrivateCount());
    EXPECT_EQ(&anyResource, Acquire(kTexture, a, false));
    EXPECT_EQ(nullptr, Acquire(kTexture, b, false));
    EXPECT_EQ(nullptr, Acquire(kTexture, c, false));
}

TEST_F(ResourceRegistryTest, ReleaseIsOfferedToTheKindsReleasersUntilOneAccepts)
{
    RegisterProducer(kTexture, ProduceNothing, DeclineRelease);
    RegisterProducer(kWorld, ProduceNothing, AcceptRelease);  // another kind: never asked
    RegisterProducer(kTexture, ProduceNothing, AcceptRelease);
    RegisterProducer(kTexture, ProduceNothing, DeclineRelease);
    int arg = 0;
    // Nothing was acquired under this name, yet the releasers are still asked. The first declines,
    // the kWorld one is skipped, the third accepts, and the fourth would add a second
    // "decline:gone" if the search went on.
    ReleaseResource(kTexture, AddName("gone"), &arg);
    EXPECT_EQ((std::vector<std::string>{"decline:gone", "accept:gone"}), calls);
    EXPECT_EQ(&arg, lastArg);
}

TEST_F(ResourceRegistryTest, ReleaseWithoutANameAsksNoOneAndSaysNothing)
{
    RegisterProducer(kTexture, ProduceNothing, AcceptRelease);
    // One index below the table and one beyond its end. A releaser that accepts everything is
    // registered, so an empty call list proves that the name is checked first.
    for (int32_t index : {-1, TextTable::Instance().Count() + 5}) {
        ReleaseResource(kTexture, index, nullptr);
        EXPECT_TRUE(calls.empty()) << index;
    }
    EXPECT_TRUE(warnings.empty());
}

struct FailureCase {
    const char* description;
    int32_t nameIndex;
    std::string warning;
};

TEST_F(ResourceRegistryTest, FailedAcquisitionWarnsAndGivesNull)
{
    RegisterProducer(kTexture, ProduceNothing, DeclineRelease);
    // Would satisfy any name, so the "absent" case also shows that a producer of another kind is
    // no fallback.
    RegisterProducer(kWorld, ProduceAny, DeclineRelease);
    // Taken before AddName("absent") makes the table one longer. The margin of 1000 keeps this
    // index out of range all the same.
    const int32_t beyond = TextTable::Instance().Count() + 1000;
    const FailureCase cases[] = {
        {"negative index", -1, "Tester could not find the name for the Texture nr -1"},
        {"index beyond the table", beyond,
         "Tester could not find the name for the Texture nr " + std::to_string(beyond)},
        {"no producer has it", AddName("absent"), "Tester could not find the Texture named absent"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.description);
        warnings.clear();
        EXPECT_EQ(nullptr, Acquire(kTexture, c.nameIndex, false));
        EXPECT_EQ(std::vector<std::string>{c.warning}, warnings);
    }
}

TEST_F(ResourceRegistryTest, AFullPrivateUseListRefusesTheNextPrivateRequest)
{
    RegisterProducer(kTexture, ProduceAny, AcceptRelease);
    std::vector<int32_t> indices;
    // The `<=` adds one name more than the list can hold. With a capacity of 512 the names are n0
    // to n512, and n512 is the one refused below.
    for (int i = 0; i <= ResourceRegistry::kPrivateCapacity; ++i)
        indices.push_back(AddName(("n" + std::to_string(i)).c_str()));
    for (int i = 0; i < ResourceRegistry::kPrivateCapacity; ++i)
        ASSERT_EQ(&anyResource, Acquire(kTexture, indices[i], true));
    calls.clear();

    EXPECT_EQ(nullptr, Acquire(kTexture, indices.back(), true));
    EXPECT_EQ(std::vector<std::string>{"Tester could not take the Texture n512 for private "
                                       "use, the private-use list is full"},
              warnings);
    EXPECT_TRUE(calls.empty());  // nothing was handed out that could not be recorded
    // Shared use needs no place in the list, so a full list does not stop it.
    EXPECT_EQ(&anyResource, Acquire(kTexture, indices.back(), false));

    // Freeing one place takes the list from 512 to 511, just enough for n512, which then bars
    // others like any private entry.
    ReleaseResource(kTexture, indices[0], nullptr);
    EXPECT_EQ(&anyResource, Acquire(kTexture, indices.back(), true));
    EXPECT_EQ(nullptr, Acquire(kTexture, indices.back(), false));
}

TEST_F(ResourceRegistryTest, WarningsKeepAtMost1023Characters)
{
    const std::string longName(2000, 'x');
    EXPECT_EQ(nullptr, Acquire(kTexture, AddName(longName.c_str()), false));
    ASSERT_EQ(1u, warnings.size());
    const std::string expected = "Tester could not find the Texture named " + longName;
    // No producer is registered, so the lookup fails and the long name goes into the warning. The
    // words before it take 40 characters, which leaves 983 of the 2000 x's within the 1023 kept.
    EXPECT_EQ(expected.substr(0, 1023), warnings[0]);
}

TEST_F(ResourceRegistryTest, WithoutAWarningFunctionWarningsGoToStandardError)
{
    SetResourceWarningFunction(nullptr);
    testing::internal::CaptureStderr();
    Acquire(kTexture, AddName("unheard"), false);
    // The comparison is exact, so the fallback must add neither a line break nor a prefix.
    EXPECT_EQ("Tester could not find the Texture named unheard",
              testing::internal::GetCapturedStderr());
}

TEST_F(ResourceRegistryTest, TwoWarningsInARowShareOneLineOfTheLog)
{
    const std::string path = testing::TempDir() + "resource_registry_log.txt";
    ASSERT_TRUE(OpenLog(path.c_str()));
    SetResourceWarningFunction(LogLibraryMessage);
    Acquire(kTexture, AddName("one"), false);
    Acquire(kTexture, -7, false);
    // Closed before the file is read back, so that all written text has reached it.
    CloseLog();

    // Binary mode keeps line-end bytes as they are, so a line break added between or after the two
    // messages would make the comparison fail.
    std::ifstream file(path, std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ("Tester could not find the Texture named one"
              "Tester could not find the name for the Texture nr -7",
              log);
    std::remove(path.c_str());
}

}  // namespace
