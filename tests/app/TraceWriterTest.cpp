// The trace file's records: fixed leading fields, escaping, log lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TraceWriter.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/time/Clock.h"

namespace {

// Sends one record and one log line through the global trace and log calls into a temporary file,
// then compares the whole text, so field order, number format and line ends count as much as the
// values.
TEST(TraceWriterTest, RecordsAndLogLinesAreOneJsonObjectPerLine) {
  const auto path = std::filesystem::temp_directory_path() / ("nl-trace-" + std::to_string(::getpid()) + ".jsonl");
  eng::Clock clock;
  // One frame of 0.25 s gives both lines their "time"; binary floats hold 0.25 exactly, so no
  // stray digits appear. The "frame" comes from SetFrame.
  clock.BeginFrame(0.25f);
  {
    app::TraceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path.string(), clock, error)) << error;
    writer.SetFrame(3);
    eng::Trace::Record("status", {{"name", "Paused"}, {"value", 2}, {"scale", 0.5}, {"on", false}});
    eng::Log::Warning("a \"quoted\"\tline\\ with\nnew line and \x01", nullptr);
    writer.Close();
    eng::Trace::Record("after", {});  // a closed writer is no longer the sink
    eng::Log::Info("after");
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::filesystem::remove(path);
  EXPECT_EQ(s.str(),
            "{\"frame\":3,\"time\":0.25,\"kind\":\"status\",\"name\":\"Paused\",\"value\":2,\"scale\":0.5,\"on\":false}\n"
            "{\"frame\":3,\"time\":0.25,\"kind\":\"log\",\"level\":\"warning\",\"text\":"
            "\"a \\\"quoted\\\"\\tline\\\\ with\\nnew line and \\u0001\"}\n");
  EXPECT_EQ(eng::Trace::Sink(), nullptr);
}

}  // namespace
