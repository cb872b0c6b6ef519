/*
 * Writes bytes directly to the named path through one shared open, write and close routine. The
 * two public writers differ only in the open flag: one empties an existing file, the other refuses
 * it.
 */
#include "platform/storage/PlainFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write leaves the rest for the next round: 4 of 10 bytes written leaves 6.
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

namespace {

bool WriteOpened(const std::string& path, int flags, std::string_view bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) {
    error = "cannot create '" + path + "': " + std::strerror(errno);
    return false;
  }
  bool ok = WriteAllTo(fd, bytes);
  if (!ok) error = "cannot write '" + path + "': " + std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot close '" + path + "': " + std::strerror(errno);
  }
  return ok;
}

}  // namespace

bool WritePlainFile(const std::string& path, std::string_view bytes, std::string& error) {
  return WriteOpened(path, O_TRUNC, bytes, error);
}

// O_EXCL makes the check and the creation one step; an existing name, even a dangling link, fails
// the open.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  return WriteOpened(path, O_EXCL, bytes, error);
}

}  // namespace eng
