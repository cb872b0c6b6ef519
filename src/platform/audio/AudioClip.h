#pragma once
// A sound asset (WAV, or OGG where the decoder reads it); its length is known
// with and without an audio device.
#include <memory>
#include <string>

namespace eng {

class AudioClip {
 public:
  const std::string& Path() const { return path_; }
  float Length() const { return length_; }  // seconds
  static std::shared_ptr<AudioClip> Load(const std::string& path);  // "audio/..." without extension

 protected:
  std::string path_;
  float length_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace eng
