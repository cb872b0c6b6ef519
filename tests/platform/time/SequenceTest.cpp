// Timed sequences, delayed calls, delayed destruction and the time scale.
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Exercises timed sequences, which are coroutines owned by a component, along with calls by name
// and delayed destruction, by stepping whole frames and comparing what was recorded. Timed holds
// the sample sequences; they append to its marks, often with the frame number, so that a test can
// check both order and timing. StartSequence runs a sequence up to its first wait, and later
// frames resume it from there. The expected numbers rest on a frame of 1/60 s: a wait of one
// second takes 60 frames.
class Timed : public Component {
 public:
  std::vector<std::string> marks;
  int calls = 0;
  int lastArg = 0;

  Sequence Countdown(int from) {
    for (int n = from; n > 0; --n) {
      marks.push_back(std::to_string(n) + "@" + std::to_string(Time::Frame()));
      co_await Wait(1.0);
    }
    marks.push_back("go@" + std::to_string(Time::Frame()));
  }
  // Has no end of its own, so it runs until it is stopped or its owner goes. The wait of zero
  // still suspends it, which is what keeps the loop from holding up the frame.
  Sequence Spin() {
    for (;;) {
      marks.push_back("spin");
      co_await Wait(0);
    }
  }
  Sequence Step(std::string name) {
    marks.push_back(name + ".in");
    co_await NextFrame();
    marks.push_back(name + ".out");
  }
  // Awaiting Step runs it inside this sequence: its first part runs at once, and the outer one
  // goes on in the same frame in which the inner one ends.
  Sequence Outer() {
    marks.push_back("outer.begin");
    co_await Step("inner");
    marks.push_back("outer.end");
    co_await EndOfFrame();
    marks.push_back("outer.endofframe");
  }
  // The name is taken by value because the coroutine's frame then keeps its own copy; a reference
  // would dangle once the statement that starts the sequence has ended.
  Sequence MarkAfter(std::string name, double seconds) {
    co_await Wait(seconds);
    marks.push_back(name + "@" + std::to_string(Time::Frame()));
  }
  Sequence MarkAfterNextFrame() {
    co_await NextFrame();
    marks.push_back("next@" + std::to_string(Time::Frame()));
  }
  Sequence EndsAtOnce() {
    marks.push_back("once");
    co_return;
  }
  Sequence StopsItself() {
    marks.push_back("before");
    // Stopping does not cut off the running code: it goes on to the next wait and is never resumed
    // from there, so "after" stays unwritten.
    StopAllSequences();
    co_await Wait(0);
    marks.push_back("after");
  }
  Sequence Fails() {
    co_await NextFrame();
    throw std::runtime_error("sequence broke");
  }
  void Ping() { ++calls; }
  void PingWith(int v) { lastArg = v; }
};

struct Registration {
  // Runs during static initialisation, before the tests. CallLater and SendMessage find the
  // operations under these names, and "Timed" is the name that the error log shows.
  Registration() {
    TypeRegistry::Get().Add<Timed>("Timed", [](auto& b) {
      b.Op("Ping", &Timed::Ping);
      b.Op("PingWith", &Timed::PingWith);
    });
  }
} g_registration;

class SequenceTest : public testing_support::EngineTest {
 protected:
  Timed* timed = CreateObject("T")->Add<Timed>();
};

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitAndWaitsWholeSecondsOfFrames) {
  Frame();  // frame 1
  timed->StartSequence(timed->Countdown(2));
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"2@1"}));
  // The wait made in frame 1 ends in frame 61, and the one made there in frame 121, the last of
  // these 120.
  Frames(120);
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"2@1", "1@61", "go@121"}));
}

TEST_F(SequenceTest, AWaitResumesAtMostOncePerFrame) {
  timed->StartSequence(timed->Spin());
  Frames(5);
  EXPECT_EQ(timed->marks.size(), 6u);  // the first run, then once per frame
}

// Within a frame's sequence step: next-frame waits, then waits that were due
// when made (zero or less), then timed waits in time order (to 1/128 s).
TEST_F(SequenceTest, DueSequencesResumeInWaitOrderTheFrameAfterTheyWait) {
  // Started in nearly the reverse of the order expected. Both positive waits end within the first
  // frame of about 0.0167 s, but in different steps of 1/128 s (0.005 s is 0.64 of a step, 0.015 s
  // is 1.92), so their time order shows.
  timed->StartSequence(timed->MarkAfter("late", 0.015));
  timed->StartSequence(timed->MarkAfter("soon", 0.005));
  timed->StartSequence(timed->MarkAfter("zero", 0));
  timed->StartSequence(timed->MarkAfter("negative", -1));
  timed->StartSequence(timed->MarkAfterNextFrame());
  Frame();
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"next@1", "zero@1", "negative@1", "soon@1", "late@1"}));
}

// A wait of zero made in a frame's update hooks is not resumed by that frame's
// sequence step, which comes after them.
TEST_F(SequenceTest, AZeroWaitMadeInAnUpdateResumesTheNextFrame) {
  struct Starter : Component {
    Timed* timed = nullptr;
    bool started = false;
    void OnUpdate() override {
      if (started) return;
      started = true;
      timed->StartSequence(timed->MarkAfter("zero", 0));
    }
  };
  Frames(2);
  CreateObject("S")->Add<Starter>()->timed = timed;
  Frame();  // frame 3: the update starts it
  EXPECT_TRUE(timed->marks.empty());
  Frame();
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"zero@4"}));
}

TEST_F(SequenceTest, ASequenceEndsAtItsEndOrAtTheWaitAfterItStopsItself) {
  SequenceId once = timed->StartSequence(timed->EndsAtOnce());
  // The sequence ended inside StartSequence, yet its id can still be asked about.
  EXPECT_FALSE(engine.GetScheduler().IsRunning(once));
  SequenceId self = timed->StartSequence(timed->StopsItself());
  EXPECT_FALSE(engine.GetScheduler().IsRunning(self));
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
  Frames(3);
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"once", "before"}));
}

TEST_F(SequenceTest, SubStepsAndEndOfFrame) {
  timed->StartSequence(timed->Outer());
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"outer.begin", "inner.in"}));
  Frame();
  // One frame carries it through three stages: the next-frame wait ends, the outer sequence
  // resumes, and the end of that same frame is reached.
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"outer.begin", "inner.in", "inner.out", "outer.end",
                                                    "outer.endofframe"}));
}

TEST_F(SequenceTest, StopsWithItsOwnerAndCanBeStoppedOneOrAll) {
  SequenceId a = timed->StartSequence(timed->Spin());
  timed->StartSequence(timed->Spin());
  Frame();
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 2u);
  timed->StopSequence(a);
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 1u);
  timed->StopAllSequences();
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
  timed->StartSequence(timed->Spin());
  // Hiding the owner's object stops its sequences at once, with no frame in between, as does
  // destroying it below.
  timed->Object().SetActive(false);
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
  timed->Object().SetActive(true);
  timed->StartSequence(timed->Spin());
  Destroy(&timed->Object());
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
  Frames(2);  // stale waits come due and are skipped
}

TEST_F(SequenceTest, ASequenceStartedOnAnotherComponentOutlivesItsStarter) {
  struct Flight {
    // The keeper comes in as a parameter, which is copied into the coroutine's frame, so the
    // pointer is still there after the wait.
    static Sequence Run(Timed* keeper) {
      co_await Wait(1.0);
      keeper->marks.push_back("landed");
    }
  };
  auto* keeper = CreateObject("Keeper")->Add<Timed>();
  keeper->StartSequence(Flight::Run(keeper));  // started by timed's test code, owned by the keeper
  Destroy(&timed->Object());
  Frames(61);
  EXPECT_EQ(keeper->marks, (std::vector<std::string>{"landed"}));
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

TEST_F(SequenceTest, AnErrorInASequenceIsLoggedAndEndsIt) {
  timed->StartSequence(timed->Fails());
  Frame();
  EXPECT_TRUE(log.ContainsError("a timed sequence of Timed failed: sequence broke"));
  EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsByNameCanBeCancelledAndHoldAtTimeScaleZero) {
  timed->CallLater("Ping", 0.5f);
  timed->CallLater("PingWith", 0.1f, OpArg(42));
  // At 1/60 s a frame, 0.1 s is 6 frames and 0.5 s is 30, so after 29 only PingWith has run.
  Frames(29);
  EXPECT_EQ(timed->calls, 0);
  EXPECT_EQ(timed->lastArg, 42);
  Frame();
  EXPECT_EQ(timed->calls, 1);
  timed->CallLater("Ping", 0.1f);
  Time::SetScale(0);
  // Unscaled, the call would be due after 6 frames; at scale zero it is still pending after 30.
  Frames(30);
  EXPECT_EQ(timed->calls, 1);
  Time::SetScale(1);
  // Cancelled before a frame runs at normal scale, so the pending call never gets its turn.
  timed->CancelAllCalls();
  Frames(30);
  EXPECT_EQ(timed->calls, 1);
  timed->CallLater("NoSuchThing", 0.1f);
  // The unknown name is reported by CallLater itself, before the delay has passed.
  EXPECT_TRUE(log.ContainsError("Timed has no operation 'NoSuchThing' to call later"));
}

TEST_F(SequenceTest, TimeScaleZeroHoldsPhysicsWaitsAndDelayedDestruction) {
  auto* temp = CreateObject("TempAudio");
  ObjectRef ref = temp;
  Destroy(temp, 0.25f);
  timed->StartSequence(timed->Countdown(1));
  Time::SetScale(0);
  Frames(100);
  EXPECT_TRUE(ref);
  // Just the mark made at the start; the wait after it has not moved on.
  EXPECT_EQ(timed->marks.size(), 1u);
  EXPECT_DOUBLE_EQ(Time::Now(), engine.GetClock().Now());
  // 100 frames of 1/60 s are about 1.67 s of unscaled time.
  EXPECT_GT(Time::UnscaledNow(), 1.6);
  Time::SetScale(1);
  // The 0.25 s of delay are 15 frames, counted only now that time moves again.
  Frames(16);
  EXPECT_FALSE(ref);
}

TEST_F(SequenceTest, MessagesByNameReachEveryAnsweringComponent) {
  timed->Object().Add<Timed>();
  // The result counts the components that answered: the fixture's Timed and the second one just
  // added.
  EXPECT_EQ(world().SendMessage(timed->Object(), "Ping"), 2);
  EXPECT_EQ(timed->calls, 1);
  EXPECT_EQ(world().SendMessage(timed->Object(), "Nobody"), 0);
  EXPECT_TRUE(log.ContainsError("no component of 'T' answers the message 'Nobody'"));
}

TEST_F(SequenceTest, LongWaitsBeyondTheWheelStillComeDue) {
  struct Long {
    static Sequence Run(Timed* t) {
      co_await Wait(20.0);
      t->marks.push_back("late@" + std::to_string(Time::Frame()));
    }
  };
  timed->StartSequence(Long::Run(timed));
  // 20 s are 1200 frames; the one extra would show a second mark if the wait came due twice.
  Frames(1201);
  EXPECT_EQ(timed->marks, (std::vector<std::string>{"late@1200"}));
}

}  // namespace
