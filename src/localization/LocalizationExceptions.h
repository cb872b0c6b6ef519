#pragma once
// The named errors of the consent localizer. Message() is the text the
// callers and the scenes rely on ("Missing key: title"); what() adds where
// it happened, for the log.
#include <stdexcept>
#include <string>

namespace GDPR::Localization::Exceptions {

class LocalizationError : public std::runtime_error {
 public:
  LocalizationError(std::string message, const std::string& detail)
      : std::runtime_error(detail.empty() ? message : message + " (" + detail + ")"), message_(std::move(message)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// A static lookup with no live GDPRLocalization.
class NoInstance : public LocalizationError {
 public:
  NoInstance() : LocalizationError("No GDPRLocalization is live: the consent texts have no localizer", "") {}
};

class NoKeyFound : public LocalizationError {
 public:
  NoKeyFound(const std::string& key, const std::string& file)
      : LocalizationError("Missing key: " + key, file.empty() ? "no language file was read" : "not in " + file),
        key_(key) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

class LanguageFileMissing : public LocalizationError {
 public:
  // text: the missing file's suffix, or a language name with advice; detail: the path, if any.
  explicit LanguageFileMissing(const std::string& text, const std::string& detail = "")
      : LocalizationError("Missing language: " + text, detail) {}
};

}  // namespace GDPR::Localization::Exceptions
