/*
 * Writes the new content to a sibling file, then renames that file over the target and flushes the
 * folder. Write runs the two halves in this order and stops at the first failure. The halves share
 * nothing but the temporary name, which each derives from path.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/storage/PlainFile.h"

namespace eng {

namespace {

// Reads errno, so call it straight after the failed call, before another one can change it.
std::string Reason(const char* what, const std::string& path) {
  return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// "a/b.json" gives "a", "/b.json" gives "/", and a bare "b.json" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool AtomicFile::WriteBeside(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temp = TempPathOf(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temp);
    return false;
  }
  bool ok = WriteAllTo(fd, bytes);
  if (!ok) error = Reason("cannot write", temp);
  // Flushed before the rename: otherwise the new name could reach the disk ahead of its bytes.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Reason("cannot flush", temp);
  }
  // Closes after a failure too, but keeps the first reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Reason("cannot close", temp);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool AtomicFile::MoveIntoPlace(const std::string& path, std::string& error) {
  const std::string temp = TempPathOf(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot rename the new file over", path);
    return false;
  }
  // The rename is only durable once the folder's entry is on disk.
  const std::string folder = FolderOf(path);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    error = Reason("cannot open the folder", folder);
    return false;
  }
  bool ok = ::fsync(dir) == 0;
  if (!ok) error = Reason("cannot flush the folder", folder);
  ::close(dir);
  return ok;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  return WriteBeside(path, bytes, error) && MoveIntoPlace(path, error);
}

}  // namespace eng
