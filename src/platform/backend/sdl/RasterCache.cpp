/*
 * Gives back an SVG file as pixels, from a stored entry if one reads back whole, else by
 * rasterising it and storing the result. Rasterise drives it all: the file's bytes and the size
 * name the entry, Read tries it, and on a miss Write saves it and Added trims the folder. The
 * first failed write goes to GiveUp, which ends storing for the life of the cache while reading
 * goes on. Counters and the writable flag are atomic and the size and warning have locks, but
 * format_ has neither, so it must be set before threads start rasterising.
 */
#include "platform/backend/sdl/RasterCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/assets/Assets.h"

namespace eng {

namespace {

// Eight bytes without a terminator, so they are compared with memcmp. A change to Header or to the
// pixel layout needs a new value here, or old entries would be read by the new rules.
constexpr char kMagic[8] = {'N', 'L', 'P', 'I', 'X', '0', '0', '2'};

// Written and read as raw memory in the machine's byte order. The fields fill 32 bytes without
// padding, with checksum at offset 24.
struct Header {
  char magic[8];
  uint32_t width;
  uint32_t height;
  uint32_t format;
  uint32_t reserved;
  uint64_t checksum;  // of the pixel rows
};

// FNV-1a over 64-bit words (then the tail bytes): quick on megabytes of
// pixels, and any damage to an entry changes it.
uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  constexpr uint64_t kPrime = 1099511628211ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t words = size / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    // Copied rather than cast, as the data need not be aligned for 64-bit reads.
    std::memcpy(&w, bytes + i * 8, 8);
    h = (h ^ w) * kPrime;
  }
  for (size_t i = words * 8; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h;
}

uint64_t PixelChecksum(const SDL_Surface* s) {
  uint64_t h = 1469598103934665603ull;
  const size_t row = size_t(s->w) * 4;
  // Each row continues the hash of the one before. Going by rows leaves out the padding that pitch
  // may add, which is not stored and may differ between surfaces.
  for (int y = 0; y < s->h; ++y) h = Hash(static_cast<const char*>(s->pixels) + size_t(y) * size_t(s->pitch), row, h);
  return h;
}

SDL_Surface* RasteriseBytes(const std::string& svg, int width, int height) {
  SDL_RWops* in = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!in) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(in, width, height);
  SDL_RWclose(in);
  return surface;
}

}  // namespace

std::string RasterCache::DefaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is ignored, and HOME is tried instead.
  if (xdg && *xdg == '/') return std::string(xdg) + "/ninelives/pictures";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.cache/ninelives/pictures";
  return {};
}

RasterCache::RasterCache(std::string folder, uintmax_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes), madeAt_(std::filesystem::file_time_type::clock::now()) {
  if (folder_.empty()) writable_ = false;
  else CountFolder();
}

// A temporary file last written well before this cache was made belongs to
// no write of this run; one written in the last minute may be another game's,
// still being written.
bool RasterCache::Stale(const std::filesystem::directory_entry& e) const {
  std::error_code ec;
  const auto written = e.last_write_time(ec);
  // A failed query yields the earliest possible time, which would pass for stale without the check
  // of ec.
  return e.path().extension() == ".tmp" && !ec && written < madeAt_ - std::chrono::minutes(1);
}

// Runs only in the constructor, before other threads can use the cache, so it takes no lock. Files
// with other extensions are neither counted nor removed.
void RasterCache::CountFolder() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const auto kind = e.path().extension();
    if (kind != ".px" && kind != ".tmp") continue;
    std::error_code sizeError;
    const uintmax_t size = e.file_size(sizeError);
    if (sizeError) continue;
    if (Stale(e) && std::filesystem::remove(e.path(), sizeError)) {
      ++staleTemps_;
      continue;
    }
    bytes_ += size;
  }
}

uintmax_t RasterCache::Bytes() {
  std::lock_guard<std::mutex> lock(sizeLock_);
  return bytes_;
}

std::string RasterCache::EntryPath(std::string_view svg, int width, int height) const {
  char name[64];
  // The longest name is well within the buffer: 16 hex digits, two numbers of at most 11
  // characters, 6 fixed characters and the terminator make 45 of 64 bytes.
  std::snprintf(name, sizeof name, "/%016llx-%dx%d.px", static_cast<unsigned long long>(Hash(svg.data(), svg.size())),
                width, height);
  return folder_ + name;
}

SDL_Surface* RasterCache::Rasterise(const std::string& file, int width, int height) {
  auto svg = Assets::ReadFile(file);
  if (!svg) {
    IMG_SetError("cannot read %s", file.c_str());
    return nullptr;
  }
  std::string entry = folder_.empty() ? std::string() : EntryPath(*svg, width, height);
  if (!entry.empty()) {
    if (SDL_Surface* cached = Read(entry, width, height)) {
      ++hits_;
      return cached;
    }
  }
  ++misses_;
  SDL_Surface* surface = RasteriseBytes(*svg, width, height);
  // Converted before storing, so a later hit needs no conversion. If the conversion fails, surface
  // becomes null: nothing is stored and the caller gets nullptr.
  if (surface && format_ != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != format_) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format_, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (surface && !entry.empty() && writable_) Write(entry, surface);
  return surface;
}

SDL_Surface* RasterCache::Read(const std::string& entry, int width, int height) const {
  std::FILE* f = std::fopen(entry.c_str(), "rb");
  if (!f) return nullptr;
  Header h{};
  SDL_Surface* s = nullptr;
  // The rasteriser keeps the picture's proportions, so the pixels may be a
  // little off the size asked (the entry's name): never more than a pixel or so.
  bool sound = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
               h.width >= 1 && h.height >= 1 && h.width <= uint32_t(width) + 2 && h.height <= uint32_t(height) + 2 &&
               SDL_BYTESPERPIXEL(h.format) == 4;
  // Made only after the header's size is checked against the one asked, so a damaged header cannot
  // demand a huge surface: for 64 x 64, at most 66 x 66.
  if (sound) s = SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, h.format);
  if (s) {
    const size_t row = size_t(s->w) * 4;
    for (int y = 0; sound && y < s->h; ++y)
      sound = std::fread(static_cast<char*>(s->pixels) + size_t(y) * size_t(s->pitch), 1, row, f) == row;
    // The file must end right after the last row; extra bytes reject it as a wrong checksum does.
    sound = sound && std::fgetc(f) == EOF && PixelChecksum(s) == h.checksum;
  }
  std::fclose(f);
  if (sound && s) return s;
  if (s) SDL_FreeSurface(s);
  // Damaged or from another build: rasterised again and rewritten.
  return nullptr;
}

void RasterCache::Write(const std::string& entry, SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4) return;
  // The first writer makes the folder while others wait here; if that fails, the check below stops
  // them all.
  std::call_once(madeFolder_, [&] {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return GiveUp("cannot create it: " + ec.message());
  });
  if (!writable_) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = uint32_t(surface->w);
  h.height = uint32_t(surface->h);
  h.format = surface->format->format;
  h.checksum = PixelChecksum(surface);
  // The process id keeps two games apart and the counter two threads. Stale and Added recognise
  // such files by the ".tmp" ending.
  const std::string temp = entry + "." + std::to_string(getpid()) + "-" + std::to_string(nextTemp_++) + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return GiveUp(std::strerror(errno));
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1;
  const size_t row = size_t(surface->w) * 4;
  for (int y = 0; ok && y < surface->h; ++y)
    ok = std::fwrite(static_cast<const char*>(surface->pixels) + size_t(y) * size_t(surface->pitch), 1, row, f) == row;
  int error = ok ? 0 : errno;
  // Buffered bytes may reach the disk only on closing, so a full disk can first show here. The
  // earlier errno was saved because fclose may change it.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), entry.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok) return Added(sizeof h + row * size_t(surface->h));
  std::remove(temp.c_str());
  GiveUp(std::strerror(error ? error : EIO));
}

// Past the limit, the oldest entries go until a quarter of it is free again.
void RasterCache::Added(uintmax_t bytes) {
  std::lock_guard<std::mutex> lock(sizeLock_);
  bytes_ += bytes;
  if (bytes_ <= limit_) return;
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    uintmax_t size;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  // Counted afresh from the folder, since other running games may have added or removed entries.
  bytes_ = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const auto kind = e.path().extension();
    if (kind != ".px" && kind != ".tmp") continue;
    const uintmax_t size = e.file_size(ec);
    bytes_ += size;
    // Another game's write in progress counts, but is not taken from it.
    if (kind == ".px" || Stale(e)) entries.push_back({e.path(), e.last_write_time(ec), size});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  for (const Entry& e : entries) {
    // With the default limit of 128 MB, removal stops at 96 MB, so the next few writes do not each
    // scan the folder again.
    if (bytes_ <= limit_ / 4 * 3) break;
    if (std::filesystem::remove(e.path, ec)) bytes_ -= std::min(bytes_, e.size);
  }
}

void RasterCache::GiveUp(const std::string& why) {
  // Only the caller that turns the flag off leaves a warning, however many threads fail together.
  if (!writable_.exchange(false)) return;
  std::lock_guard<std::mutex> lock(warningLock_);
  warning_ = "render: cannot keep rasterised pictures in " + folder_ + " (" + why +
             "); the game runs on without storing them";
}

std::string RasterCache::TakeWarning() {
  std::lock_guard<std::mutex> lock(warningLock_);
  return std::exchange(warning_, std::string());
}

}  // namespace eng
