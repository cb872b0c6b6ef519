// Rich-text spans and texts rendered only when they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLimits.h"
#include "platform/render/LogMentions.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

// Untagged text takes the size passed in, here 48, and a closing tag goes back to the size outside
// it: the nested case runs 48, 20, 10, 20, 48. Neighbouring pieces of equal size come out as one
// span, so a tag of 48 within text of 48 leaves no trace.
TEST(RichTextTest, SizeTagsMakeSpansOfTheirOwnSize) {
  struct Case {
    const char* text;
    std::vector<TextSpan> spans;
  } cases[] = {
      {"1,234.50 <size=60>meters</size>", {{"1,234.50 ", 48}, {"meters", 60}}},
      {"plain", {{"plain", 48}}},
      {"a<size=20>b<size=10>c</size>d</size>e", {{"a", 48}, {"b", 20}, {"c", 10}, {"d", 20}, {"e", 48}}},
      {"<size=48>same</size> size", {{"same size", 48}}},
      {"x < y </size> <b>", {{"x < y </size> <b>", 48}}},     // not our tags: plain text
      {"<size=abc>no</size>", {{"<size=abc>no</size>", 48}}},
      {"<size=30>open", {{"open", 30}}},
      {"", {}},
  };
  // Reused from case to case, so the counts also show that parsing replaces old spans: the empty
  // text follows a case that left one span and must leave none.
  std::vector<TextSpan> out;
  for (const Case& c : cases) {
    ParseRichText(c.text, 48, out);
    // Stops the test on a wrong count, as the loop below indexes both lists by the same i.
    ASSERT_EQ(out.size(), c.spans.size()) << c.text;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].text, c.spans[i].text) << c.text;
      EXPECT_EQ(out[i].size, c.spans[i].size) << c.text;
    }
  }
}

class TextLabelTest : public testing_support::PresentationTest {
 protected:
  // The object's name matters: the huge-text test finds the label's warning in the log by
  // 'Distance'.
  TextLabelTest() {
    Canvas* canvas = MakeCanvas();
    label = MakeElement("Distance", &canvas->Object(), {400, 100})->Object().Add<TextLabel>();
    label->SetText("0.00");
  }
  int Renders() { return backend.Drawing().TextRenders(); }
  TextLabel* label;
};

TEST_F(TextLabelTest, RendersOnlyWhenWhatItShowsChanges) {
  Frames(3);
  EXPECT_EQ(Renders(), 1);
  label->SetText("0.00");  // the same text again
  label->color = Color(1, 0, 0, 0.5f);  // colour and opacity tint the image
  Frames(3);
  EXPECT_EQ(Renders(), 1);
  EXPECT_EQ(backend.Drawing().LastFrame().commands.at(0).tint.a, 0.5f);

  // The changes pile up on one label. Two frames follow each, so a label that rendered in both
  // would miss the expected count.
  struct Change {
    const char* what;
    void (*apply)(TextLabel&);
  } changes[] = {
      {"text", [](TextLabel& l) { l.SetText("12.34"); }},
      {"font size", [](TextLabel& l) { l.fontSize = 60; }},
      {"font", [](TextLabel& l) { l.font = "fonts/DejaVuSans"; }},
      {"alignment", [](TextLabel& l) { l.alignment = TextAlign::Left; }},
  };
  // Starts at the one render made before the changes; the four changes bring it to 5.
  int expected = 1;
  for (const Change& c : changes) {
    c.apply(*label);
    Frames(2);
    EXPECT_EQ(Renders(), ++expected) << c.what;
  }
  EXPECT_EQ(backend.Drawing().LiveTexts(), 1);  // each old image was released
}

// The count goes to 1 on the first frame, 2 at 1920 x 1080, 3 after the next resize and 4 once the
// texts are lost.
TEST_F(TextLabelTest, RendersAgainForANewScaleOrALostDevice) {
  Frame();
  Screen::SetSize(1920, 1080);  // the canvas scale changes
  Frame();
  EXPECT_EQ(Renders(), 2);
  Screen::SetSize(1280, 720);
  Frame();
  backend.Drawing().LoseTexts();
  Frame();
  EXPECT_EQ(Renders(), 4);
}

TEST_F(TextLabelTest, PassesTheSpansAndWrapsToTheRectWidth) {
  label->SetText("1,234.50 <size=60>meters</size>");
  label->wrap = true;
  Frame();
  EXPECT_EQ(backend.Drawing().LastTextRendered(), "1,234.50 meters");
  label->SetText("");
  Frame();
  EXPECT_EQ(backend.Drawing().Count(DrawKind::Text), 0);
}

// A text set by code is bounded as a language file's is: cut with an ellipsis,
// said once (the label's box may then fit it shorter still).
TEST_F(TextLabelTest, AHugeTextIsCutToWhatALabelShowsWithOneWarning) {
  label->SetText(std::string(100000, 'x'));
  Frames(2);
  const std::string& shown = backend.Drawing().LastTextRendered();
  EXPECT_LE(CodePointCount(shown), kMaxLabelCharacters);
  // The ellipsis is one code point but three bytes in UTF-8, so three bytes are compared here
  // while the limit above counts it as one.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
  // A second text over the limit must be cut too, but add no warning.
  label->SetText(std::string(200000, 'y'));
  Frames(2);
  EXPECT_LE(CodePointCount(backend.Drawing().LastTextRendered()), kMaxLabelCharacters);
  int warnings = 0;
  for (const auto& e : log.Entries()) warnings += e.level == LogLevel::Warning && e.text.find("'Distance'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(label->Text().size(), 200000u) << "the label keeps what it was given";
}

// A long text at a huge size is cut by its measured size before anything is
// rasterised: no image the label asks for passes the pixel bounds, the cut
// ends in an ellipsis, and the label says so once, naming where the text came from.
TEST_F(TextLabelTest, AHugeTextIsCutByItsMeasuredSizeBeforeItIsRendered) {
  // Grows five characters at a time and may overshoot, so it is trimmed to the limit. It is ASCII,
  // with as many bytes as code points, so the trimmed text is exactly as long as a label may show.
  std::string words;
  while (CodePointCount(words) < kMaxLabelCharacters) words += "word ";
  words.resize(kMaxLabelCharacters);
  const std::string line(kMaxLabelCharacters, 'x');
  struct Case {
    const char* what;
    std::string text;
    int fontSize;
    bool wrap;
    Vec2 box;
  } cases[] = {
      {"one line, beyond any font size", line, 100000, false, {400, 100}},
      {"one line at a large size", line, 200, false, {400, 100}},
      {"wrapped words, beyond any font size", words, 100000, true, {400, 100}},
      {"wrapped words in a box too large to fit them to", words, 300, true, {100000, 100000}},
      {"a size tag", "<size=100000>" + line + "</size>", 48, false, {400, 100}},
      {"a language file's cut, said there", line.substr(1) + "\xE2\x80\xA6", 400, false, {400, 100}},
  };
  int n = 0;
  for (const Case& c : cases) {
    log.Clear();
    // A name of its own for each label, Huge0 to Huge5, keeps the mention counts below apart.
    const std::string name = "Huge" + std::to_string(n++);
    auto* huge = MakeElement(name, label->Object().Parent(), c.box)->Object().Add<TextLabel>();
    huge->fontSize = c.fontSize;
    huge->wrap = c.wrap;
    huge->SetTextFrom(c.text, "values_de, key \"" + name + "\"");
    Frames(2);
    EXPECT_LE(backend.Drawing().LargestTextSide(), kMaxTextSide) << c.what;
    EXPECT_LE(backend.Drawing().LargestTextPixels(), kMaxTextPixels) << c.what;
    const std::string& shown = backend.Drawing().LastTextRendered();
    EXPECT_TRUE(shown.ends_with("\xE2\x80\xA6")) << c.what << ": " << shown;
    // A text that already ends in an ellipsis was cut where it came from, so the label must
    // shorten it without a mention. That case swaps one x for the ellipsis and so stays at the
    // character limit.
    const bool saidThere = c.text.ends_with("\xE2\x80\xA6");
    EXPECT_EQ(testing_support::MentionCount(log, "'" + name + "' (values_de, key \"" + name + "\")"), saidThere ? 0 : 1)
        << c.what;
    Destroy(&huge->Object());
    Frame();
  }
}

TEST_F(TextLabelTest, ADestroyedLabelReleasesItsImage) {
  Frame();
  EXPECT_EQ(backend.Drawing().LiveTexts(), 1);
  Destroy(&label->Object());
  Frame();
  EXPECT_EQ(backend.Drawing().LiveTexts(), 0);
}

// No frame runs between the calls: the count moves in SetText itself, and setting the same text
// leaves it alone.
TEST_F(TextLabelTest, RevisionGrowsOnlyWhenTheTextChanges) {
  uint64_t r = label->Revision();
  label->SetText("0.00");
  EXPECT_EQ(label->Revision(), r);
  label->SetText("1.00");
  EXPECT_EQ(label->Revision(), r + 1);
}

}  // namespace
