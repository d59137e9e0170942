// A runtime's modules: one of each kind, found again by its kind alone, in each runtime its own, and gone with it
// last made first, each still finding the ones made before it while it ends.
#include "platform/scene/runtime.h"

#include "support/engine_test.h"

#include <thread>

namespace Norvane::Testing {
namespace {

/// What the modules of a test tell as they are made and end, in order.
std::vector<std::string>& Told() {
    thread_local std::vector<std::string> told;
    return told;
}

template <char Name>
struct Telling {
    Telling() { Told().push_back(fmt::format("made {}", Name)); }
    Telling(const Telling&) = delete;
    ~Telling() { Told().push_back(fmt::format("ended {}", Name)); }
    int number = 0;
};
using A = Telling<'A'>;
using B = Telling<'B'>;
using C = Telling<'C'>;

/// One made from the runtime, which makes another as it is made, and asks for one made before it as it ends.
struct Leaning {
    explicit Leaning(Runtime& runtime) : runtime(runtime), under(runtime.Module<B>()) {
        Told().emplace_back("made Leaning");
    }
    Leaning(const Leaning&) = delete;
    ~Leaning() { Told().push_back(fmt::format("Leaning ends on {}", runtime.Module<A>().number)); }
    Runtime& runtime;
    B& under;
};

RuntimeOptions Options(const TempFolder& folder) {
    return {.dataFolder = folder.Path(), .simulatedStart = FromUnixSeconds(1'800'000'000)};
}

TEST(RuntimeModulesTest, EachRuntimeHasOneOfEachKindEndedLastMadeFirst) {
    const TempFolder folder;
    Told().clear();
    {
        Runtime first(Options(folder));
        first.Module<A>().number = 1;
        first.Module<C>().number = 3;
        Leaning& leaning = first.Module<Leaning>();
        EXPECT_EQ(&leaning.under, &first.Module<B>());
        EXPECT_EQ(first.Module<A>().number, 1);
        EXPECT_EQ(first.Module<C>().number, 3);
        EXPECT_EQ(&first.Module<Leaning>(), &leaning);
    }
    EXPECT_THAT(Told(), testing::ElementsAre("made A", "made C", "made B", "made Leaning", "Leaning ends on 1",
                                             "ended B", "ended C", "ended A"));

    // Another runtime makes its own, in another order, whatever the first had.
    Told().clear();
    {
        Runtime second(Options(folder));
        EXPECT_EQ(second.Module<C>().number, 0);
        second.Module<B>().number = 2;
        EXPECT_EQ(second.Module<A>().number, 0);
        EXPECT_EQ(second.Module<B>().number, 2);
    }
    EXPECT_THAT(Told(), testing::ElementsAre("made C", "made B", "made A", "ended A", "ended B", "ended C"));
}

TEST(RuntimeModulesTest, RuntimesOnTwoThreadsAtOnceKeepTheirOwn) {
    const TempFolder folder, other;
    Runtime here(Options(folder));
    here.Module<A>().number = 1;
    int seenThere = -1, keptThere = -1;
    std::thread([&] {
        Runtime there(Options(other));
        seenThere = there.Module<A>().number;
        there.Module<B>().number = 7;
        there.Module<A>().number = 5;
        keptThere = there.Module<B>().number;
    }).join();
    EXPECT_EQ(seenThere, 0);
    EXPECT_EQ(keptThere, 7);
    EXPECT_EQ(here.Module<A>().number, 1);
    EXPECT_EQ(here.Module<B>().number, 0);
}

}  // namespace
}  // namespace Norvane::Testing
