// The phone's ad network through our Java wrapper and a stand-in SDK, on a real JVM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmTest.h"
#include "platform/base/Trace.h"
#include "platform/bridges/JavaAdNetwork.h"

namespace {

constexpr const char* kSdk = "velvet.ads.VelvetAds";

// Collects the "what" field of each "ad" trace record, in order. It is the sink from construction
// to destruction, so as a member of the fixture it listens for the whole test. The text is copied,
// because the field holds only a view of it.
struct AdRecords : eng::TraceSink {
  std::vector<std::string> what;
  AdRecords() { eng::Trace::SetSink(this); }
  ~AdRecords() override { eng::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    if (kind != "ad") return;
    for (const auto& f : fields)
      if (f.name == "what") what.emplace_back(std::get<std::string_view>(f.value));
  }
};

class JavaAdNetworkTest : public jvmtest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    bridge->CallStatic(kSdk, "reset", "()V");
    activity = bridge->New("org.ninelives.test.HostActivity", "()V");
    bridge->SetActivity(activity);
  }
  void TearDown() override {
    // Must come before the base's TearDown, while the bridge can still be used.
    bridge->Call(activity, "finish", "()V");
    JvmTest::TearDown();
  }
  // The signature has to match the Java field's type, and std::get throws if the bridge returns
  // another kind of value.
  int Count(const char* field) { return std::get<int32_t>(bridge->GetStatic(kSdk, field, "I")); }
  std::string Text(const char* field) { return std::get<std::string>(bridge->GetStatic(kSdk, field, "Ljava/lang/String;")); }
  void Fire(const char* lever) { bridge->CallStatic(kSdk, lever, "()V"); }
  // Consent and showing run on the activity's UI thread. Tests wait for it before reading their
  // counters, or they might look too early.
  void WaitForUi() { bridge->Call(activity, "waitForUi", "()V"); }
  void Frame() { engine.RunFrame(1.0f / 60.0f); }

  eng::JavaObject activity;
  AdRecords records;
};

TEST_F(JavaAdNetworkTest, TheWholeCycleThroughTheStandInSdk) {
  eng::JavaAdNetwork ads(engine.GetMailbox(), *bridge, eng::JavaAdNetwork::WrapperClassSetting());
  int readyHeard = 0;
  ads.OnReady(nullptr, [&] { ++readyHeard; });

  ads.Initialize();
  ads.Initialize();  // only logs
  EXPECT_EQ(Count("initializeCalls"), 1);
  EXPECT_TRUE(log.Contains("ads: the ad network is already started; initialising again does nothing"));
  ads.RequestLoad();  // before ready: nothing
  EXPECT_EQ(Count("loadCalls"), 0);

  Fire("fireReady");
  EXPECT_FALSE(ads.Initialized());  // heard at the next frame, on the main thread
  Frame();
  EXPECT_TRUE(ads.Initialized());
  EXPECT_EQ(readyHeard, 1);
  WaitForUi();
  EXPECT_EQ(Count("consentAsks"), 1);
  EXPECT_EQ(Text("consentThread"), "ui");

  EXPECT_FALSE(ads.IsLoaded());
  ads.Show();  // nothing loaded: nothing shown
  WaitForUi();
  EXPECT_EQ(Count("showCalls"), 0);
  ads.RequestLoad();
  EXPECT_EQ(Count("loadCalls"), 1);
  // Compared on the Java side, where two references to one object count as the same: the load must
  // be given the activity that SetUp handed to the bridge.
  EXPECT_TRUE(std::get<bool>(bridge->Call(activity, "same", "(Ljava/lang/Object;)Z",
                                          {bridge->GetStatic(kSdk, "loadActivity", "Landroid/app/Activity;")})));
  Fire("fireLoaded");
  Frame();
  EXPECT_TRUE(ads.IsLoaded());

  ads.Show();
  WaitForUi();
  EXPECT_EQ(Count("showCalls"), 1);
  EXPECT_EQ(Text("showThread"), "ui");
  EXPECT_FALSE(ads.IsLoaded());  // used up
  Fire("fireClosed");
  Frame();

  // A late subscriber hears ready at the next delivery.
  int lateHeard = 0;
  ads.OnReady(nullptr, [&] { ++lateHeard; });
  EXPECT_EQ(lateHeard, 0);
  Frame();
  EXPECT_EQ(lateHeard, 1);
  EXPECT_EQ(readyHeard, 1);

  // Also shows that the refused calls left no trace: the second Initialize, the request before
  // ready and the Show with nothing loaded.
  const std::vector<std::string> expected = {"ready", "request", "loaded", "shown", "closed"};
  EXPECT_EQ(records.what, expected);
}

TEST_F(JavaAdNetworkTest, NotificationsAfterTheNetworkWentAreIgnored) {
  {
    // The block ends the network's life while its ready report is still waiting in the mailbox.
    // The frame after it then delivers a report whose network is gone, which must neither be
    // recorded nor log an error.
    eng::JavaAdNetwork ads(engine.GetMailbox(), *bridge);
    ads.Initialize();
    Fire("fireReady");  // posted; the network goes before the frame
  }
  Frame();
  bridge->CallStatic(kSdk, "fireFailed", "(Ljava/lang/String;)V", {std::string("no fill")});  // its id is gone
  Frame();
  EXPECT_TRUE(records.what.empty());
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(JavaAdNetworkTest, AMissingWrapperClassIsLoggedAndNothingHappens) {
  eng::JavaAdNetwork ads(engine.GetMailbox(), *bridge, "org.ninelives.ads.NoSuchWrapper");
  // The Java exception ends up in the log instead of stopping the program, and the calls that
  // follow do nothing.
  ads.Initialize();
  EXPECT_TRUE(log.ContainsError("java.lang.ClassNotFoundException"));
  EXPECT_FALSE(ads.IsLoaded());
  ads.RequestLoad();
  ads.Show();
  // Shows that no call got as far as the SDK.
  EXPECT_EQ(Count("initializeCalls"), 0);
}

}  // namespace
