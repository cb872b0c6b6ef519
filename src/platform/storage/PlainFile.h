#pragma once
// Writes a file where it stands: for paths a user names (a screenshot, a
// report) or copies kept beside a file, which may be a device or a link the
// user chose and so must not be replaced by a rename. Each write and the close
// are checked: a full disk is a failure, never a short file reported as saved.
#include <string>
#include <string_view>

namespace eng {

// False with the reason, naming the path, in error.
bool WritePlainFile(const std::string& path, std::string_view bytes, std::string& error);
// The same for a file that must not exist yet: a kept copy is never written over.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error);
// Every byte to an open descriptor, through interrupted and short writes.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace eng
