// Sharing and opening addresses on a phone, against the stand-ins of the
// intent, address and host activity classes: the share sheet's steps in
// order, the mail program's send-to intent, and a Java error passed on.
#include <string>

#include "JvmTest.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/bridges/JavaUrlOpener.h"
#include "social/ShareSystem.h"
#include "support/AddressRows.h"

namespace {

using jvmtest::JvmTest;

constexpr const char* kIntent = "android.content.Intent";

class SocialIntentTest : public JvmTest {
 protected:
  // The base SetUp comes first because it creates the bridge. The closing Steps() throws away what
  // was noted so far, so a test starts from an empty text.
  void SetUp() override {
    JvmTest::SetUp();
    activity = bridge->New("org.ninelives.test.HostActivity", "()V");
    bridge->SetActivity(activity);
    Steps();
  }
  // The chooser's failure is kept in a static of the Java class and would outlast the test; the
  // call with an empty value takes it off. Both calls need the bridge, which the base TearDown
  // destroys.
  void TearDown() override {
    bridge->CallStatic(kIntent, "failChooser", "(Ljava/lang/String;)V", {eng::JavaValue()});
    bridge->Call(activity, "finish", "()V");
    JvmTest::TearDown();
  }
  std::string Steps() { return std::get<std::string>(bridge->CallStatic(kIntent, "takeSteps", "()Ljava/lang/String;")); }
  eng::JavaObject activity;
};

TEST_F(SocialIntentTest, ShareGameBuildsTheSendIntentAndStartsTheChooser) {
  std::string subject = "Nine Lives";
  OrvaneSocial::ShareSystem::StartChooser(*bridge, subject, &subject, "https://example.com/id=x");
  EXPECT_EQ(Steps(),
            "new|setAction android.intent.action.SEND|setType text/plain|"
            "putExtra android.intent.extra.SUBJECT=Nine Lives|putExtra android.intent.extra.TEXT=https://example.com/id=x|"
            "createChooser Nine Lives|startActivity chooser|");
}

// A null subject leaves out the SUBJECT extra, while the first text still becomes the chooser's
// title.
TEST_F(SocialIntentTest, SimpleTextSharingPutsNoSubject) {
  OrvaneSocial::ShareSystem::StartChooser(*bridge, "Share Via", nullptr, "hello");
  EXPECT_EQ(Steps(),
            "new|setAction android.intent.action.SEND|setType text/plain|putExtra android.intent.extra.TEXT=hello|"
            "createChooser Share Via|startActivity chooser|");
}

TEST_F(SocialIntentTest, MailGoesAsSendToAndWebPagesAsView) {
  EXPECT_TRUE(eng::OpenUrlWithJava(*bridge, "mailto:support@example.com?subject=a%20b"));
  EXPECT_EQ(Steps(), "new android.intent.action.SENDTO mailto:support@example.com?subject=a%20b|"
                     "startActivity android.intent.action.SENDTO|");
  EXPECT_TRUE(eng::OpenUrlWithJava(*bridge, "https://example.com/p"));
  EXPECT_EQ(Steps(), "new android.intent.action.VIEW https://example.com/p|startActivity android.intent.action.VIEW|");
}

// The intent's address holds only what a URL may, whatever was asked.
TEST_F(SocialIntentTest, TheIntentsAddressHasWhatNoUrlHoldsPercentEncoded) {
  for (const auto& row : testing_support::AddressRows()) {
    EXPECT_TRUE(eng::OpenUrlWithJava(*bridge, row.asked)) << row.asked;
    // rfind with position 0 matches only at the start, so a "mailto:" further along a web address
    // still counts as VIEW.
    const std::string action = row.opened.rfind("mailto:", 0) == 0 ? "SENDTO" : "VIEW";
    EXPECT_EQ(Steps(), "new android.intent.action." + action + " " + row.opened + "|startActivity android.intent.action." +
                           action + "|")
        << row.asked;
  }
}

TEST_F(SocialIntentTest, AJavaErrorReachesTheCaller) {
  bridge->CallStatic(kIntent, "failChooser", "(Ljava/lang/String;)V", {std::string("no share target")});
  std::string subject = "Nine Lives";
  try {
    OrvaneSocial::ShareSystem::StartChooser(*bridge, subject, &subject, "x");
    // Reached only when StartChooser returns normally, so a swallowed Java error fails the test.
    FAIL() << "no error";
  } catch (const eng::JavaError& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.Message(), "no share target");
  }
  // The error stops the sequence before the activity is started. Fetching the steps also shows
  // that the bridge still takes calls after a Java exception.
  EXPECT_EQ(Steps().find("startActivity"), std::string::npos);
}

}  // namespace
