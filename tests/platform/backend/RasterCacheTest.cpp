// Rasterised pictures kept between runs: a second rasterisation reads the
// entry, a damaged entry is made again and never shown, a folder that cannot
// be written costs one warning and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/RasterCache.h"

using namespace eng;

namespace {

// Each test gives a RasterCache one small two-colour SVG in a temporary folder of its own and
// compares pixels byte by byte. Fresh makes the reference pixels, Cached makes them through the
// cache under test, and Entry tells which file on disk should hold them. Tests build several
// caches over the same folder in turn: a new object has counted nothing yet, so its Hits and
// Misses show what it found on disk.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff8a1c"/><circle cx="30" cy="10" r="8" fill="#2b1d2e"/></svg>)";

class RasterCacheTest : public ::testing::Test {
 protected:
  // Process id and test name together keep tests that run at the same time out of each other's
  // folder. Removing the folder first clears what an earlier process with the same id may have
  // left. The "cache" folder inside is not made here; the tests or the cache do that.
  RasterCacheTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-raster-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    svg_ = (dir_ / "picture.svg").string();
    // The unnamed stream closes at the end of the statement, so the whole picture is on disk
    // before a test rasterises it.
    std::ofstream(svg_) << kSvg;
  }
  ~RasterCacheTest() override {
    std::error_code ec;
    // One test takes away the right to write here; it is given back so that remove_all can delete
    // the contents. The error code matters because some tests never have this folder, and an
    // exception leaving a destructor would end the program.
    std::filesystem::permissions(dir_ / "cache", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_);
  }

  // The pixels of a surface, row by row, as bytes.
  static std::string Pixels(SDL_Surface* s) {
    std::string bytes;
    // Copies width times four bytes of each row and leaves out the padding up to the pitch, so
    // equal pictures compare equal even when their rows are padded differently. Holds for formats
    // of four bytes a pixel.
    for (int y = 0; y < s->h; ++y) bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    return bytes;
  }
  std::string Fresh(int w, int h) {
    RasterCache none("");
    SDL_Surface* s = none.Rasterise(svg_, w, h);
    std::string bytes = s ? Pixels(s) : std::string();
    SDL_FreeSurface(s);
    return bytes;
  }
  // Expects exactly the size asked, so it suits only sizes that keep the picture's 2:1
  // proportions. The early return keeps a failed rasterisation from being dereferenced, since
  // EXPECT_NE does not stop the function.
  std::string Cached(RasterCache& cache, int w, int h) {
    SDL_Surface* s = cache.Rasterise(svg_, w, h);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    std::string bytes = Pixels(s);
    SDL_FreeSurface(s);
    return bytes;
  }
  std::string Entry(int w, int h) const { return RasterCache((dir_ / "cache").string()).EntryPath(kSvg, w, h); }

  std::filesystem::path dir_;
  std::string svg_;
};

TEST_F(RasterCacheTest, SecondRasterisationIsReadBackByContentsAndSize) {
  const std::string fresh = Fresh(80, 40);
  // Fresh gives an empty string on failure, which would make the comparisons below meaningless.
  ASSERT_FALSE(fresh.empty());
  RasterCache first((dir_ / "cache").string());
  EXPECT_EQ(Cached(first, 80, 40), fresh);
  EXPECT_EQ(first.Misses(), 1);
  EXPECT_TRUE(std::filesystem::exists(Entry(80, 40)));
  // Only the entry is left: the temporary file was renamed into place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "cache"), {}), 1);

  // A new object over the same folder: its hit can only come from the file that the first one
  // wrote.
  RasterCache second((dir_ / "cache").string());
  EXPECT_EQ(Cached(second, 80, 40), fresh);
  EXPECT_EQ(second.Hits(), 1);
  // Another size, or the same file changed, is another entry.
  Cached(second, 40, 20);
  EXPECT_EQ(second.Misses(), 1);
  EXPECT_NE(Entry(40, 20), Entry(80, 40));
  // Folder name and size are equal here; one added space in the contents must be enough for
  // another path.
  EXPECT_NE(RasterCache("x").EntryPath(std::string(kSvg) + " ", 80, 40), RasterCache("x").EntryPath(kSvg, 80, 40));
}

TEST_F(RasterCacheTest, DamagedEntriesAreRasterisedAgainAndRewritten) {
  const std::string fresh = Fresh(80, 40);
  struct Damage {
    const char* what;
    void (*apply)(const std::string& entry);
  };
  const Damage damages[] = {
      {"truncated", [](const std::string& e) { std::filesystem::resize_file(e, std::filesystem::file_size(e) / 2); }},
      {"a pixel changed",
       [](const std::string& e) {
         // Opened for reading and writing, because writing alone would empty the file. The length
         // stays the same, so only a check of the contents can notice the change.
         std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(std::streamoff(std::filesystem::file_size(e) - 7));
         f.put('\x5a');
       }},
      {"garbage", [](const std::string& e) { std::ofstream(e, std::ios::binary) << "not a picture"; }},
      {"longer", [](const std::string& e) { std::ofstream(e, std::ios::binary | std::ios::app) << "tail"; }},
  };
  // Three caches a round: the first makes sure that a good entry exists before it is damaged, the
  // second must miss and still give the right pixels, and the third must hit what the second
  // wrote.
  for (const Damage& d : damages) {
    RasterCache fill((dir_ / "cache").string());
    Cached(fill, 80, 40);
    d.apply(Entry(80, 40));
    RasterCache cache((dir_ / "cache").string());
    EXPECT_EQ(Cached(cache, 80, 40), fresh) << d.what;
    EXPECT_EQ(cache.Misses(), 1) << d.what;
    RasterCache again((dir_ / "cache").string());
    EXPECT_EQ(Cached(again, 80, 40), fresh) << d.what;
    EXPECT_EQ(again.Hits(), 1) << d.what << ": the entry was rewritten";
  }
}

TEST_F(RasterCacheTest, FolderThatCannotBeWrittenWarnsOnceAndRunsOn) {
  if (::geteuid() == 0) {
    // Root writes through permissions: a file where the folder should be stands in.
    std::ofstream(dir_ / "cache") << "a file, not a folder";
  } else {
    std::filesystem::create_directories(dir_ / "cache");
    // Without the right to write, the folder can be entered and listed, but "pictures" cannot be
    // made inside it.
    std::filesystem::permissions(dir_ / "cache", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  RasterCache cache((dir_ / "cache" / "pictures").string());
  const std::string fresh = Fresh(80, 40);
  EXPECT_EQ(Cached(cache, 80, 40), fresh);
  const std::string warning = cache.TakeWarning();
  EXPECT_NE(warning.find("cannot keep rasterised pictures in"), std::string::npos) << warning;
  EXPECT_EQ(Cached(cache, 40, 20), Fresh(40, 20));
  // The first TakeWarning handed the text over; a further failed write at another size must not
  // bring it back.
  EXPECT_EQ(cache.TakeWarning(), "");
}

TEST_F(RasterCacheTest, PixelsALittleOffTheSizeAskedAreReadBack) {
  // Proportions are kept: 81x40 of a 2:1 picture is 80 pixels wide.
  RasterCache first((dir_ / "cache").string());
  // Calls Rasterise directly, since Cached would insist on a width of 81.
  SDL_Surface* made = first.Rasterise(svg_, 81, 40);
  ASSERT_NE(made, nullptr);
  const std::string pixels = Pixels(made);
  const int w = made->w;
  SDL_FreeSurface(made);
  RasterCache second((dir_ / "cache").string());
  SDL_Surface* read = second.Rasterise(svg_, 81, 40);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(second.Hits(), 1);
  EXPECT_EQ(read->w, w);
  EXPECT_EQ(Pixels(read), pixels);
  SDL_FreeSurface(read);
}

TEST_F(RasterCacheTest, MissingFileIsNoPicture) {
  RasterCache cache((dir_ / "cache").string());
  EXPECT_EQ(cache.Rasterise((dir_ / "none.svg").string(), 10, 10), nullptr);
  EXPECT_NE(std::string(IMG_GetError()).find("none.svg"), std::string::npos);
}

TEST_F(RasterCacheTest, FolderPastItsLimitLosesTheOldestEntries) {
  // Entries of 12 800 to 14 792 bytes of pixels: four fit in 60 000 bytes, not five.
  RasterCache cache((dir_ / "cache").string(), 60000);
  // Pixels take 2h * h * 4 bytes: 12 800, 13 448, 14 112 and 14 792, together 55 152, which is
  // under the limit.
  for (int h : {40, 41, 42, 43}) Cached(cache, h * 2, h);
  EXPECT_TRUE(std::filesystem::exists(Entry(80, 40)));
  // Files written in quick succession may carry nearly the same time; an hour back makes this one
  // clearly the oldest.
  std::filesystem::last_write_time(Entry(80, 40), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  Cached(cache, 88, 44);
  EXPECT_FALSE(std::filesystem::exists(Entry(80, 40)));
  EXPECT_TRUE(std::filesystem::exists(Entry(88, 44)));
  uintmax_t total = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "cache")) total += e.file_size();
  // The fifth entry has 15 488 bytes of pixels. Dropping only the oldest would leave 57 840, so
  // this bound asks the cache to trim well below its limit, not just under it.
  EXPECT_LE(total, 45000u);
}

// A write the game was killed in leaves a temporary file: the next start
// removes those older than itself, and counts the rest towards the limit.
TEST_F(RasterCacheTest, TemporaryFilesOfAKilledWriteGoAtStartAndCountTowardsTheLimit) {
  const std::filesystem::path cache = dir_ / "cache";
  std::filesystem::create_directories(cache);
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {"0123456789abcdef-80x40.px.4242-0.tmp", "0123456789abcdef-80x40.px.4242-1.tmp"}) {
    std::ofstream(cache / name) << std::string(30000, 'x');
    std::filesystem::last_write_time(cache / name, hourAgo);
  }
  std::ofstream(cache / "keep.txt") << "not the cache's";
  RasterCache first(cache.string(), 60000);
  EXPECT_EQ(first.StaleTempsRemoved(), 2);
  // Neither the two removed files of 30 000 bytes nor keep.txt, which is not an entry, is counted.
  EXPECT_EQ(first.Bytes(), 0u);
  EXPECT_TRUE(std::filesystem::exists(cache / "keep.txt"));

  // One being written by another game now stays, and counts.
  std::ofstream(cache / "fedcba9876543210-80x40.px.4343-0.tmp") << std::string(30000, 'x');
  RasterCache second(cache.string(), 60000);
  EXPECT_EQ(second.StaleTempsRemoved(), 0);
  EXPECT_EQ(second.Bytes(), 30000u);
  EXPECT_TRUE(std::filesystem::exists(cache / "fedcba9876543210-80x40.px.4343-0.tmp"));
}

}  // namespace
