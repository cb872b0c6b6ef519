// Calls from other threads run in order at the first step of the next frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/MainThreadMailbox.h"
#include "support/EngineFixture.h"

namespace {

// Checks that calls posted to the engine's mailbox, by a worker thread and by the test's own, run
// in posting order at the next frame, before component updates, and that a throwing call leaves
// those behind it unharmed. One vector, order, takes a number from each call and -1 from the
// probe's update, so it shows both the order and the place in the frame.
class MainThreadMailboxEngineTest : public testing_support::EngineTest {};

struct UpdateProbe : eng::Component {
  std::vector<int>* order = nullptr;
  void OnUpdate() override { order->push_back(-1); }
};

TEST_F(MainThreadMailboxEngineTest, PostedCallsRunInOrderBeforeTheFramesUpdatesAndAFailureEndsOnlyItself) {
  eng::TypeRegistry::Get().Add<UpdateProbe>("MailboxUpdateProbe");
  std::vector<int> order;
  Frame();
  eng::CreateObject("Probe")->Add<UpdateProbe>()->order = &order;
  Frame();
  order.clear();

  eng::MainThreadMailbox::Poster poster = engine.GetMailbox().MakePoster();
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) poster.Post([&order, i] { order.push_back(i); });
  });
  // Joining here puts 0 to 99 in the queue ahead of the throwing call and of 100.
  worker.join();
  engine.GetMailbox().Post([] { throw std::runtime_error("on purpose"); }, "a failing call");
  engine.GetMailbox().Post([&] {
    order.push_back(100);
    engine.GetMailbox().Post([&] { order.push_back(200); });  // posted meanwhile: next frame
  });
  EXPECT_TRUE(order.empty());
  Frame();
  // 0 to 100 make 101 entries and the update's -1 the 102nd; 200 waits for another frame.
  ASSERT_EQ(order.size(), 102u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(order[size_t(i)], i);
  EXPECT_EQ(order.back(), -1);  // the update came after
  EXPECT_TRUE(log.ContainsError("mailbox: a failing call failed: on purpose"));
  Frame();
  // This frame's own -1 is last, so 200 sits just before it.
  EXPECT_EQ(order[order.size() - 2], 200);
}

TEST(MainThreadMailboxTest, APosterOutlivingItsMailboxPostsNothing) {
  eng::MainThreadMailbox::Poster poster;
  {
    eng::MainThreadMailbox mailbox;
    poster = mailbox.MakePoster();
    EXPECT_TRUE(poster.Post([] {}));
    EXPECT_EQ(mailbox.Pending(), 1u);
  }
  bool ran = false;
  EXPECT_FALSE(poster.Post([&] { ran = true; }));
  EXPECT_FALSE(poster);
  EXPECT_FALSE(ran);
}

}  // namespace
