// Consent pop-up, rate panel and desktop sharing, run headless in scenes
// built from text; a relaunch is a new engine on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/device/Device.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "social/GDPRButton.h"
#include "social/GDPRConsentPanel.h"
#include "social/GeneralSharing.h"
#include "social/SharePanel.h"
#include "social/ShareSystem.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"
#include "social/SocialTypes.h"

namespace {

using GDPR::GDPRConsentPanel;
using OrvaneSocial::SocialLinks;
using OrvaneSocial::SocialSystem;

// Checks the social components from the outside: which named scene objects are active, which trace
// records come out, what the log says and what settings.json holds. The first two tests call
// static functions and need no engine. The others use SocialTest, where UseLinks sets the link
// addresses, Launch builds the scene and Frames steps it. Launching twice in one test keeps the
// data folder, so stored answers carry over while live objects do not. A frame is a sixtieth of a
// second, so frame counts read as time: 62 frames is just over one second.
constexpr float kDt = 1.0f / 60.0f;

// Keeps trace records as text so tests can compare whole lines. Lines pile up across the launches
// of one test, as the fixture holds a single Records for its whole life.
struct Records : eng::TraceSink {
  std::vector<std::string> lines;  // "kind field=value ..."
  Records() { eng::Trace::SetSink(this); }
  // Unhooks the sink so that tracing is never left with a pointer to a destroyed object.
  ~Records() override { eng::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    // Other kinds are dropped, so lines.back() is the latest url, share or consent record whatever
    // else was traced after it.
    if (kind != "url" && kind != "share" && kind != "consent") return;
    std::ostringstream line;
    line << kind;
    for (const auto& f : fields) {
      line << ' ' << f.name << '=';
      // The value is a variant, and whichever type it holds is streamed. boolalpha is not set, so
      // a bool comes out as 1 or 0.
      std::visit([&](auto v) { line << v; }, f.value);
    }
    lines.push_back(line.str());
  }
};

// Panels of the template's shape: the consent panel with its two pop-ups and
// a label for the policy address, an object waiting for consent, and the
// social system with its rate and share panels.
constexpr const char* kScene = R"(
  {"name": "Consent", "components": [{"type": "GDPRConsentPanel", "fields": {
     "popUpLandscape": {"ref": 2}, "popUpPortrait": {"ref": 3},
     "policyDisplay": [{"ref": 4, "component": "TextLabel"}], "enableAfterConsent": [{"ref": 5}]}}],
   "children": [{"name": "Landscape", "id": 2, "active": false},
                {"name": "Portrait", "id": 3, "active": false},
                {"name": "Policy", "id": 4, "components": [{"type": "TextLabel"}]}]},
  {"name": "Waits", "id": 5},
  {"name": "Social", "components": [
     {"type": "SocialSystem", "fields": {"MailSubject": "Nine Lives", "rateCanvasAndroid": {"ref": 10}, "sharePanel": {"ref": 11}}},
     {"type": "ShareSystem"}, {"type": "GeneralSharing"}],
   "children": [{"name": "Rate", "id": 10, "active": false},
                {"name": "Share", "id": 11, "active": false, "components": [
                   {"type": "SharePanel", "fields": {"titleText": {"ref": 12, "component": "TextLabel"},
                     "bodyText": {"ref": 13, "component": "TextLabel"}, "copyLabel": {"ref": 14, "component": "TextLabel"}}}],
                 "children": [{"name": "T", "id": 12, "components": [{"type": "TextLabel"}]},
                              {"name": "B", "id": 13, "components": [{"type": "TextLabel"}]},
                              {"name": "C", "id": 14, "components": [{"type": "TextLabel"}]}]}]}
)";

// Owns the data folder, the engine and its log capture for one test. The folder outlives each
// engine, which is what makes a second Launch see the first one's settings.
class SocialTest : public ::testing::Test {
 protected:
  SocialTest() {
    // The test's own name keeps tests of this suite out of each other's folder when they run in
    // parallel.
    folder = std::filesystem::temp_directory_path() /
             ("nl_social_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an interrupted run would read as answers given on an earlier launch, and the
    // consent pop-up would not show.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // kScene names its components by type, so the types are registered before any test builds it.
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    game::RegisterSocialTypes();
  }
  ~SocialTest() override {
    // Same order as in NewEngine: the capture goes before the engine it listens to, and the folder
    // is removed only once no engine uses it.
    log.reset();
    engine.reset();
    std::filesystem::remove_all(folder);
  }
  // A launch: a new engine on the data folder, the scene entered and its first frame run.
  void NewEngine() {
    log.reset();
    // Dropped explicitly, because the assignment below would otherwise construct the new engine
    // while the old one still lived.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    log = std::make_unique<eng::LogCapture>();  // hears the engine it is made in
    // An empty section means the test set no links, and the engine's own settings are then left
    // alone.
    if (!links.empty()) ApplyLinks();
  }
  // The caller steps the frames, so a test can subscribe or set fields between building the scene
  // and its first Frames call. A failed ASSERT in here leaves only this function, and the test
  // goes on.
  void Launch(int width = 1920, int height = 1080) {
    NewEngine();
    // Opened before the scene is built, so that components find the answers stored by the previous
    // launch.
    eng::Settings::Open(folder.string());
    // Set ahead of the scene, as the consent panel picks its pop-up by the shape of the screen.
    eng::Screen::SetSize(width, height);
    uint32_t id = world().CreateScene("test");
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::Build(world(), "test.json", std::string("{\"objects\": [") + kScene + "]}", id, error))
        << error;
    world().SetActiveScene(id);
  }
  void Frames(int n) { engine->RunFrames(n, kDt); }
  eng::World& world() { return engine->GetWorld(); }
  // Dereferences the lookup unchecked, so use it only for names the scene is sure to hold.
  eng::SceneObject& Named(const char* name) { return *world().FindByName(name); }
  // A missing object and an inactive one both give false, so a misspelt name would satisfy
  // EXPECT_FALSE. An object under an inactive parent counts as not shown. If a name occurs twice,
  // the last one visited decides.
  bool Shown(const char* name) {
    eng::SceneObject* o = nullptr;
    world().ForEachObject([&](eng::SceneObject& x) { if (x.Name() == name) o = &x; }, true);
    return o && o->ActiveInScene();
  }
  // Log lines holding a fragment.
  int Logged(std::string_view fragment) {
    int n = 0;
    // Adds 1 for each entry that holds the fragment, however often it occurs within that entry.
    for (const auto& e : log->Entries()) n += e.text.find(fragment) != std::string::npos;
    return n;
  }
  // The build's "links" section, as project.json would give it, from now on
  // and at every launch after.
  void UseLinks(const std::string& section) {
    // Stored first, so a call made before any engine exists still takes effect at the next Launch.
    links = section;
    if (engine) ApplyLinks();
  }
  void ApplyLinks() {
    // Starts from fresh settings on each call, so a new section replaces the previous one and keys
    // it leaves out do not linger.
    eng::ProjectSettings settings;
    std::string error;
    ASSERT_TRUE(eng::ProjectSettings::Parse("{\"links\": " + links + "}", "project.json", settings, error)) << error;
    eng::ProjectSettings::SetCurrent(settings);
  }
  // Reads the file itself rather than eng::Settings, which proves that a value reached the disk. A
  // missing file gives an empty string.
  std::string SettingsFile() {
    std::ifstream in(folder / "settings.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder;
  std::string links;
  // Declared before the engine and so destroyed after it, which lets the engine trace during its
  // teardown.
  Records records;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::LogCapture> log;
};

// Escapes are lower-case hex, one per UTF-8 byte: the three bytes e7 8c ab of the cat sign become
// %e7%8c%ab. Letters, digits and -._~()* pass unchanged. Escaping twice is not harmless, as "%20"
// turns into "%2520", so a field must go through it exactly once.
TEST(SocialEscape, MailFieldsAreEscapedByte_wise) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"+", "%2b"}, {"&", "%26"}, {"?", "%3f"}, {"#", "%23"}, {"%", "%25"}, {"=", "%3d"},
      {" ", "%20"}, {"\n", "%0a"}, {"\r", "%0d"}, {"\x7f", "%7f"},
      {"-._~()*", "-._~()*"}, {"%20", "%2520"}, {"a b+c", "a%20b%2bc"},
      {"لعبة", "%d9%84%d8%b9%d8%a8%d8%a9"}, {"猫", "%e7%8c%ab"},
      {"@;:<>\"'/\\!$,{}|^[]`", "%40%3b%3a%3c%3e%22%27%2f%5c%21%24%2c%7b%7d%7c%5e%5b%5d%60"},
  };
  for (const Case& c : cases) EXPECT_EQ(SocialSystem::MyEscapeURL(c.in), c.out) << "input '" << c.in << "'";
  // The subject is joined first and escaped whole; its brackets and hyphen survive while each
  // space becomes %20.
  EXPECT_EQ(SocialSystem::MyEscapeURL(SocialSystem::FeedbackSubject("Game Title", "Android", "Normal rate")),
            "Game%20Title%20(Android)%20-%20Normal%20rate");
}

// A web address needs http or https, in either case, and a host after the slashes. A mail address
// has exactly one @ and nothing that could start another field or header, such as a question mark
// or a line break.
TEST(SocialLinksForm, BadValuesAreToldApart) {
  struct Case { const char* text; bool web; bool mail; } cases[] = {
      {"", false, false},
      {"ftp://example.com/x", false, false},
      {"javascript:alert(1)", false, false},
      {"https://", false, false},
      {"https:///path", false, false},
      {"http://example.com", true, false},
      {"HTTPS://example.com/a?b=c", true, false},
      {"support@example.com", false, true},
      {"support@example.com?cc=x@y.z", false, false},
      {"support@example.com\nBcc: x", false, false},
      {"a@b@c", false, false},
      {"sup port@example.com", false, false},
      {"50%@example.com", false, false},
  };
  // Both predicates run on each row, so an address of one kind must also fail as the other.
  for (const Case& c : cases) {
    EXPECT_EQ(SocialLinks::IsWebAddress(c.text), c.web) << "'" << c.text << "'";
    EXPECT_EQ(SocialLinks::IsMailAddress(c.text), c.mail) << "'" << c.text << "'";
  }
  // An application id is appended to the store prefix, where an & or # would change the request.
  // Letters, digits, underscores and dots are accepted, while a hyphen or a slash is refused.
  struct Id { const char* text; bool good; } ids[] = {
      {"org.ninelives.NineLives", true}, {"org_9.game", true}, {"", false},
      {"com.x&id=evil", false}, {"com.x#top", false}, {"org.nine-lives", false}, {"org.x/../y", false},
  };
  for (const Id& id : ids) EXPECT_EQ(SocialLinks::IsPackageName(id.text), id.good) << "'" << id.text << "'";
}

TEST_F(SocialTest, BadLinksWarnOnceEachAndTheirUseIsRefused) {
  Launch();
  eng::ProjectSettings settings;
  std::string error;
  ASSERT_TRUE(eng::ProjectSettings::Parse(
      R"j({"links": {"policyLink": "javascript:alert(1)", "Email": "a@b.c?cc=d@e.f", "storePrefix": "https://",
                     "web.storePrefix": "appstream:org.x", "web.policyLink": "appstream:a&b",
                     "privacyDocument": "../../etc/x.html", "phone.shareLink": "docs/none.html",
                     "shareLinkAndroid": "any text", "rateLink": "any text"}})j",
      "project.json", settings, error))
      << error;
  eng::ProjectSettings::SetCurrent(settings);
  // Cleared after the settings are in place, so the counts below cover only what the SocialLinks
  // calls report.
  log->Clear();
  EXPECT_EQ(SocialLinks::Get(SocialLinks::kPolicy), "") << "a bad value is unset";
  EXPECT_FALSE(SocialLinks::IsSet(SocialLinks::kStorePrefix));
  // The three lookups ask for the policy, the store prefix and the mail address, yet all seven bad
  // keys must have been reported exactly once. The check therefore covers the whole section and
  // does not repeat per lookup.
  SocialLinks::Get(SocialLinks::kEmail);
  for (const char* key : {"\"policyLink\"", "\"Email\"", "\"storePrefix\"", "\"web.storePrefix\"",
                          "\"web.policyLink\"", "\"privacyDocument\"", "\"phone.shareLink\""})
    EXPECT_EQ(Logged(std::string("project.json: \"links\" ") + key), 1) << key;
  for (const char* other : {"shareLinkAndroid", "rateLink"})
    EXPECT_EQ(Logged(other), 0) << "names not of the links are not judged: " << other;
  // Open judges the address again by itself, so a string that never came from the settings is
  // refused too. The refusal is traced as well as logged.
  EXPECT_FALSE(SocialLinks::Open("javascript:alert(1)", "privacy policy"));
  EXPECT_TRUE(Logged("refused to open the privacy policy"));
  // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(records.lines.empty());
  EXPECT_EQ(records.lines.back(), "url url=javascript:alert(1) result=refused");
}

TEST_F(SocialTest, FirstLaunchShowsThePopUpAndAnAnswerHoldsForTheNextLaunch) {
  Launch();
  Frames(1);
  GDPRConsentPanel* panel = GDPRConsentPanel::Instance().Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown("Landscape"));
  EXPECT_FALSE(Shown("Waits"));
  // Showing the pop-up stores nothing: the key appears only with an answer, so quitting without
  // one means being asked again.
  EXPECT_FALSE(eng::Settings::HasKey("gdprfirst"));
  EXPECT_EQ(Named("Policy").Get<eng::TextLabel>()->Text(), SocialLinks::Get(SocialLinks::kPolicy));

  panel->ChangeConsent(true);
  panel->ClosePopUp();
  EXPECT_TRUE(Shown("Waits"));
  EXPECT_EQ(panel->AsInt(), 1);
  // Written out at once, before any frame or exit.
  EXPECT_NE(SettingsFile().find("\"gdprconsent\": 1"), std::string::npos) << SettingsFile();
  // The stored 0 marks the question as answered, and the relaunch below relies on it to keep the
  // pop-up closed.
  EXPECT_NE(SettingsFile().find("\"gdprfirst\": 0"), std::string::npos) << SettingsFile();

  Launch();
  int raised = 0;
  // Subscribed before the first Frames call, so the announcement of the restored answer is heard.
  // It must come once over the two frames.
  GDPRConsentPanel::Instance()->SubscribeOnConsentChange([&] { ++raised; });
  Frames(2);
  EXPECT_FALSE(Shown("Landscape"));
  EXPECT_TRUE(Shown("Waits"));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(GDPRConsentPanel::Instance()->AsBool());
  EXPECT_EQ(records.lines.back(), "consent personalized=1");

  // Reopened after an answer: the waiting objects stay shown; a new answer replaces the old.
  GDPRConsentPanel::Instance()->OpenPopUp();
  EXPECT_TRUE(Shown("Landscape"));
  EXPECT_TRUE(Shown("Waits"));
  GDPRConsentPanel::Instance()->ChangeConsent(false);
  // The fallback of -1 tells a stored refusal, 0, from a key that is absent.
  EXPECT_EQ(eng::Settings::GetInt("gdprconsent", -1), 0);
}

// Equal sides are the boundary case: the landscape pop-up needs a width greater than the height.
TEST_F(SocialTest, ASquareScreenTakesThePortraitPopUp) {
  Launch(1080, 1080);
  Frames(1);
  EXPECT_TRUE(Shown("Portrait"));
  EXPECT_FALSE(Shown("Landscape"));
}

TEST_F(SocialTest, RatingAnswersAreStoredAndRateInProgressClearsAfterOneScaledSecond) {
  UseLinks(R"j({"Email": "support@example.com"})j");
  Launch();
  Frames(1);
  // Only the mail address is set here. Without a store prefix there is nowhere to send a rating,
  // so the panel stays hidden.
  SocialSystem::Instance()->RatePopUp();
  EXPECT_FALSE(Shown("Rate")) << "without a store the game never asks";
  UseLinks(R"j({"storePrefix": "appstream:", "Email": "support@example.com"})j");
  Launch();
  Frames(1);
  SocialSystem* social = SocialSystem::Instance().Get();
  ASSERT_NE(social, nullptr);
  social->RatePopUp();
  EXPECT_TRUE(social->RateInProgress());
  EXPECT_TRUE(Shown("Rate"));

  // One call hides the panel, stores that the player has rated and opens a mail with the escaped
  // subject.
  social->NeutralFeedback();
  EXPECT_FALSE(Shown("Rate"));
  EXPECT_EQ(eng::Settings::GetInt("Rated"), 1);
  EXPECT_EQ(records.lines.back(), "url url=mailto:support@example.com?subject=Nine%20Lives%20(" +
                                      eng::Device::PlatformName() + ")%20-%20Normal%20rate result=opened");
  // Paused, the wait holds.
  eng::Time::SetScale(0);
  // Two seconds of real time pass at scale 0, so a wait counted in real time would have ended
  // here.
  Frames(120);
  EXPECT_TRUE(social->RateInProgress());
  eng::Time::SetScale(1);
  // 62 frames make about 1.03 scaled seconds, just past the one-second wait.
  Frames(62);
  EXPECT_FALSE(social->RateInProgress());
  // Rated is already stored, so asking again shows nothing.
  social->RatePopUp();
  EXPECT_FALSE(Shown("Rate"));

  // Reopened within the second: the pending clear is cancelled.
  social->CloseRatePanel();
  Frames(30);
  social->OpenRatePanel();
  // Half a second before reopening and one second after make 1.5 seconds since the close. Had the
  // first clear still been pending, it would have fired at one second and the flag would be false.
  Frames(60);
  EXPECT_TRUE(social->RateInProgress());
}

// The store page is the build's prefix until the first frame, then the prefix
// and the scene's id (the default where the scene sets none); an id that
// would change what the address asks for is refused and the prefix stays.
// Sharing the game sends the store page where it is a web page, else the homepage.
TEST_F(SocialTest, TheStorePageIsThePrefixAndTheIdFromTheFirstFrameAndSharingFollowsIt) {
  const std::string prefix = "https://store.test/details?id=";
  const std::string web = R"j({"storePrefix": ")j" + prefix + R"j(", "shareLink": "https://ninelives.test/"})j";
  const std::string home = "https://ninelives.test/";
  struct Case {
    std::string links;
    const char* id;  // nullptr: not set in the scene
    std::string before, after, sharedBefore, sharedAfter;
    bool refused;
  } cases[] = {
      {web, nullptr, prefix, prefix + "com.company.game", prefix, prefix + "com.company.game", false},
      {web, "org.ninelives.NineLives", prefix, prefix + "org.ninelives.NineLives", prefix,
       prefix + "org.ninelives.NineLives", false},
      {web, "com.x&id=other", prefix, prefix, prefix, prefix, true},
      {R"j({"storePrefix": "appstream:", "shareLink": "https://ninelives.test/"})j", "org.ninelives.NineLives",
       "appstream:", "appstream:org.ninelives.NineLives", home, home, false},
      {R"j({"shareLink": "https://ninelives.test/"})j", "org.ninelives.NineLives", "", "", home, home, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.links + " " + (c.id ? c.id : "(default id)"));
    UseLinks(c.links);
    // Each case gets a new engine and a new log, so neither an id nor a warning from the previous
    // case is carried over.
    Launch();
    SocialSystem* social = SocialSystem::Instance().Get();
    ASSERT_NE(social, nullptr);
    // Set between Launch and the first frame, which is when the id is checked and joined to the
    // prefix.
    if (c.id) social->AndroidPackageName = c.id;
    auto* share = Named("Social").Get<OrvaneSocial::ShareSystem>();
    EXPECT_EQ(social->GetShareLink(), c.before);
    // Sharing fills the panel's body label, "B", so the label shows which address was chosen. With
    // the prefix "appstream:" that is the homepage, as the store address is no web page.
    share->ShareGame();
    EXPECT_EQ(Named("B").Get<eng::TextLabel>()->Text(), c.sharedBefore) << "shared before the first frame";
    Frames(1);
    EXPECT_EQ(social->GetShareLink(), c.after);
    share->ShareGame();
    EXPECT_EQ(Named("B").Get<eng::TextLabel>()->Text(), c.sharedAfter);
    EXPECT_EQ(Logged("AndroidPackageName 'com.x&id=other' is not an application id"), c.refused ? 1 : 0);
  }
}

TEST_F(SocialTest, TwoQuickSharesRefreshOnePanelAndCopyFailureIsShown) {
  UseLinks(R"j({"shareLink": "https://ninelives.test/"})j");
  Launch();
  Frames(1);
  auto* sharing = Named("Social").Get<OrvaneSocial::GeneralSharing>();
  sharing->OnShareSimpleText();
  sharing->OnShareSimpleText();
  Frames(1);
  int panels = 0;
  // rfind with position 0 matches only at the start of the line, so this is a prefix test.
  for (const auto& line : records.lines) panels += line.rfind("share via=panel", 0) == 0;
  EXPECT_EQ(panels, 2);
  EXPECT_TRUE(Shown("Share"));
  EXPECT_EQ(Named("T").Get<eng::TextLabel>()->Text(), "Share Via");
  EXPECT_EQ(Named("B").Get<eng::TextLabel>()->Text(), SocialLinks::Get(SocialLinks::kShare));

  auto* panel = Named("Share").Get<OrvaneSocial::SharePanel>();
  panel->Copy();
  EXPECT_EQ(eng::Device::ClipboardTexts().back(), SocialLinks::Get(SocialLinks::kShare));
  EXPECT_EQ(Named("C").Get<eng::TextLabel>()->Text(), "COPIED");
  eng::Time::SetScale(0);  // real time: the label comes back while paused
  // 125 frames are about 2.08 real seconds, enough for the label to return although scaled time
  // stands still.
  Frames(125);
  EXPECT_EQ(Named("C").Get<eng::TextLabel>()->Text(), "COPY");

  // Makes each later copy report failure, so the label and the log must show it and no copy record
  // may be added.
  eng::Device::SetClipboardWriter([](const std::string&) { return false; });
  panel->Copy();
  EXPECT_EQ(Named("C").Get<eng::TextLabel>()->Text(), "NOT COPIED");
  EXPECT_TRUE(Logged("could not be copied"));
  int copies = 0;  // only the copy that worked is recorded
  for (const auto& line : records.lines) copies += line.rfind("share via=copy", 0) == 0;
  EXPECT_EQ(copies, 1);
}

TEST_F(SocialTest, ButtonsWithoutALiveInstanceWarnAndDoNothing) {
  Launch();
  // This scene is built but never made active, so the launched scene stays the current one.
  uint32_t id = world().CreateScene("bare");
  std::string error;
  ASSERT_TRUE(eng::SceneLoader::Build(world(), "bare.json",
                                      R"({"objects": [{"name": "B", "components": [{"type": "GDPRButton"}, {"type": "ShareSystem"}]}]})",
                                      id, error));
  eng::SceneObject* b = nullptr;
  world().ForEachObject([&](eng::SceneObject& o) { if (o.Name() == "B") b = &o; }, true);
  ASSERT_NE(b, nullptr);
  // No panel or social system live yet: the scene's own have not been created.
  NewEngine();
  // The new engine holds only this scene, which has a button and a ShareSystem but neither a
  // consent panel nor a SocialSystem to serve them.
  id = world().CreateScene("bare");
  ASSERT_TRUE(eng::SceneLoader::Build(world(), "bare.json",
                                      R"({"objects": [{"name": "B", "components": [{"type": "GDPRButton"}, {"type": "ShareSystem"}]}]})",
                                      id, error));
  world().SetActiveScene(id);
  eng::SceneObject& bare = Named("B");
  // Both calls must return normally with no instance to act on, leaving a log message as their
  // only trace here.
  bare.Get<GDPR::GDPRButton>()->OpenGDPR();
  bare.Get<OrvaneSocial::ShareSystem>()->ShareGame();
  EXPECT_TRUE(Logged("no consent panel is live"));
  EXPECT_TRUE(Logged("no SocialSystem is live"));
}

}  // namespace
