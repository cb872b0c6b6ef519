#pragma once
// Rasterised SVG pictures kept between runs, so that a second start skips the
// work: one file per picture and size in the user's cache folder
// ("$XDG_CACHE_HOME/ninelives/pictures", else "~/.cache/ninelives/pictures"),
// named by a hash of the SVG file's bytes and the size, holding the pixels and
// their checksum. An entry that does not read back whole with its checksum is
// rasterised again and rewritten, never shown. Entries are written beside
// their place and renamed into it, so two games starting at once never read a
// half-written one. A folder that cannot be written (read-only, full) leaves
// the game running on without storing, after one warning. The folder is kept
// under 128 MB, temporary files included: past it, the entries written longest
// ago go first. Temporary files of a write that never finished (the game was
// killed) are removed when the cache is made: those last written a minute or
// more before it.
//
// Rasterise may be called from several threads at once.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <SDL.h>

namespace eng {

class RasterCache {
 public:
  // The folder above; empty when the platform gives no cache folder.
  static std::string DefaultFolder();
  // An empty folder rasterises without a cache.
  explicit RasterCache(std::string folder = DefaultFolder(), uintmax_t limitBytes = uintmax_t(128) << 20);

  // The pixel format pictures are kept in: the one the renderer draws
  // fastest (a 32-bit format with alpha), so that neither the upload nor the
  // drawing converts. Until set, the rasteriser's own.
  void SetPixelFormat(Uint32 format) { format_ = format; }

  // The SVG file at width x height pixels, as a new surface the caller frees;
  // nullptr (IMG_GetError says why) when it cannot be read.
  SDL_Surface* Rasterise(const std::string& file, int width, int height);

  const std::string& Folder() const { return folder_; }
  // Pictures found in the cache and pictures rasterised, since construction.
  int Hits() const { return hits_; }
  int Misses() const { return misses_; }
  // Temporary files of unfinished writes removed when the cache was made.
  int StaleTempsRemoved() const { return staleTemps_; }
  // The bytes the folder holds, as last counted and since written.
  uintmax_t Bytes();
  // The warning of a folder that could not be written, once, for the caller's
  // thread to log (the log is not shared between threads); empty when none.
  std::string TakeWarning();
  // The entry's file for a picture's bytes at a size.
  std::string EntryPath(std::string_view svg, int width, int height) const;

 private:
  SDL_Surface* Read(const std::string& entry, int width, int height) const;
  void Write(const std::string& entry, SDL_Surface* surface);
  void GiveUp(const std::string& why);
  void Added(uintmax_t bytes);
  void CountFolder();
  bool Stale(const std::filesystem::directory_entry& e) const;

  std::string folder_;
  uintmax_t limit_;
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
  std::atomic<bool> writable_{true};
  std::atomic<int> hits_{0}, misses_{0};
  std::atomic<uint32_t> nextTemp_{0};
  std::once_flag madeFolder_;
  std::mutex sizeLock_;
  uintmax_t bytes_ = 0;  // in the folder, as last counted and since written
  std::filesystem::file_time_type madeAt_;
  int staleTemps_ = 0;
  std::mutex warningLock_;
  std::string warning_;
};

}  // namespace eng
