// The build's links as a player meets them on the shipped start screen and
// its consent pop-up, pressed through the pointer as a tap would: what the
// device's opener gets, what sharing sends, and which buttons hide because
// their link is unset on the platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "social/GDPRConsentPanel.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"
#include "support/AssetMirror.h"
#include "world/SceneRunFixture.h"

namespace {

using OrvaneSocial::SocialLinks;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The application id of the metainfo file the package ships.
std::string ShippedMetainfoId() {
  const std::string text = FileText(std::filesystem::path(NL_SOURCE_DIR) / "packaging/org.ninelives.NineLives.metainfo.xml.in");
  std::smatch id;
  return std::regex_search(text, id, std::regex("<id>([^<]+)</id>")) ? id[1].str() : "";
}

class LinksTest : public scrolling_test::SceneRunTest {
 protected:
  LinksTest() : SceneRunTest("StartScreen") {}
  ~LinksTest() override { SocialLinks::SetPlatform(""); }

  // The shipped assets but for project.json, whose "links" section is `links`.
  void WithLinks(const std::string& links) {
    const std::filesystem::path mirror = dir_ / "assets";
    std::filesystem::remove_all(mirror);  // an earlier case's
    testing_support::MirrorAssetsBut(NL_ASSET_DIR, mirror, std::vector<std::filesystem::path>{"project.json"});
    std::string project = FileText(std::filesystem::path(NL_ASSET_DIR) / "project.json");
    const size_t start = project.find("\"links\": {");
    ASSERT_NE(start, std::string::npos);
    project.replace(start, project.find('}', start) + 1 - start, "\"links\": " + links);
    std::ofstream(mirror / "project.json") << project;
    options_.assetsDir = mirror.string();
  }

  eng::SceneObject* Find(const std::string& root, const std::string& path) {
    eng::SceneObject* found = nullptr;
    session_->GetEngine().GetWorld().ForEachObject(
        [&](eng::SceneObject& o) {
          if (!found && !o.Parent() && o.Name() == root) found = &o;
        },
        true);
    return found ? found->Find(path) : nullptr;
  }
  eng::SceneObject& PopUp(const std::string& path) {
    eng::SceneObject* o = GDPR::GDPRConsentPanel::Instance()->Object().Find("ConsentCanvas/PopUpLandscape/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  eng::SceneObject& Social(const std::string& path) {
    eng::SceneObject* o = OrvaneSocial::SocialSystem::Instance()->Object().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  eng::SceneObject& Menu(const std::string& name) {
    eng::SceneObject* o = Find("GUI", "Menu/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A tap at the element's centre (frames count from the bottom, pointers from the top).
  void Tap(const eng::SceneObject& element) {
    const glm::vec4 r = eng::RectLayout::FrameOf(element).rect;
    const eng::Vec2 at{r.x + r.z / 2, float(eng::Screen::Height()) - (r.y + r.w / 2)};
    eng::PointerRouter::Get().Down(0, at);
    Run(1);
    eng::PointerRouter::Get().Up(0, at);
    Run(2);
  }
  std::string LastOpened() {
    const auto& opened = eng::Device::OpenedUrls();
    return opened.empty() ? "" : opened.back();
  }
};

// The desktop as shipped: both privacy links open the page the package ships
// from its file, rating opens the software centre's page of the shipped
// metainfo's id, and sharing, whose homepage is not set, hides.
TEST_F(LinksTest, TheDesktopOpensTheShippedPolicyAndTheSoftwareCentreAndHidesSharing) {
  Start();
  Run(3);
  const std::string policy =
      "file://" + (std::filesystem::canonical(NL_ASSET_DIR) / "docs/privacy.html").string();
  ASSERT_TRUE(PopUp("Panel").ActiveInScene());
  for (const char* link : {"Panel/PrivacyDocument", "Panel/PolicyLink"}) {
    Tap(PopUp(link));
    EXPECT_EQ(LastOpened(), policy) << link;
  }
  EXPECT_EQ(PopUp("Panel/PolicyLink").Get<eng::TextLabel>()->Text(), policy);
  const std::string page = FileText(NL_ASSET_DIR "/docs/privacy.html");
  EXPECT_NE(page.find("collects nothing"), std::string::npos);
  EXPECT_NE(page.find("~/.local/share/ninelives"), std::string::npos) << "it says where the data folder is";
  Tap(PopUp("Panel/Decline"));
  ASSERT_FALSE(PopUp("Panel").ActiveInScene());

  EXPECT_FALSE(Menu("Share").ActiveInScene()) << "no homepage is set";
  ASSERT_TRUE(Menu("Rate").ActiveInScene());
  Tap(Menu("Rate"));
  ASSERT_TRUE(Social("RatePanel").ActiveInScene());
  Run(40);  // past the panel's settling time
  Tap(Social("RatePanel/Panel/Positive"));
  ASSERT_FALSE(ShippedMetainfoId().empty());
  EXPECT_EQ(LastOpened(), "appstream:" + ShippedMetainfoId());
  EXPECT_EQ(Errors(), "");
}

// What each platform shows and opens; a link set to "" or left out hides
// its button, and one that is set shows it again. Rating opens the store
// prefix and the template's id; sharing sends that store page where it is a
// web page (the phone, even with a homepage set) and the homepage elsewhere.
TEST_F(LinksTest, AnUnsetLinkHidesItsButtonOnEachPlatform) {
  const std::string store = "https://play.google.com/store/apps/details?id=" + ShippedMetainfoId();
  const std::string centre = "appstream:" + ShippedMetainfoId();
  struct Case {
    const char* platform;
    const char* links;  // "": the shipped ones
    bool privacy, rate, share;
    std::string rateOpens, shareSends;
  } cases[] = {
      {"web", "", false, false, false, "", ""},
      {"phone", "", false, true, true, store, store},
      {"phone",
       R"({"phone.storePrefix": "https://play.google.com/store/apps/details?id=",
           "shareLink": "https://ninelives.test/"})",
       false, true, true, store, store},
      {"desktop", R"({"storePrefix": "appstream:", "shareLink": "https://ninelives.test/"})", false, true, true, centre,
       "https://ninelives.test/"},
      {"desktop", R"({"shareLink": "https://ninelives.test/", "web.shareLink": ""})", false, false, true, "",
       "https://ninelives.test/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.links);
    session_.reset();
    SocialLinks::SetPlatform(c.platform);
    options_.assetsDir = NL_ASSET_DIR;
    if (*c.links) WithLinks(c.links);
    Start();
    Run(3);
    EXPECT_EQ(PopUp("Panel/PrivacyDocument").ActiveInScene(), c.privacy);
    EXPECT_EQ(PopUp("Panel/PolicyLink").ActiveInScene(), c.privacy);
    Tap(PopUp("Panel/Decline"));
    ASSERT_EQ(Menu("Rate").ActiveInScene(), c.rate);
    ASSERT_EQ(Menu("Share").ActiveInScene(), c.share);
    if (c.rate) {
      Tap(Menu("Rate"));
      Run(40);
      Tap(Social("RatePanel/Panel/Positive"));
      EXPECT_EQ(LastOpened(), c.rateOpens);
    } else {
      OrvaneSocial::SocialSystem::Instance()->RatePopUp();  // a good run's question
      EXPECT_FALSE(Social("RatePanel").ActiveInScene()) << "never asked without a page to rate on";
    }
    if (c.share) {
      Tap(Menu("Share"));
      ASSERT_TRUE(Social("SharePanel").ActiveInScene());
      EXPECT_EQ(Social("SharePanel/Panel/Text").Get<eng::TextLabel>()->Text(), c.shareSends);
    }
  }
}

}  // namespace
