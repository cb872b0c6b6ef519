#pragma once
// A sound asset (WAV, or OGG where the decoder reads it); its length is known
// with and without an audio device.
#include <memory>
#include <string>

#include "platform/scene/AssetField.h"

namespace eng {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr const char* kAssetKind = "sound";
  // Scene data names a clip by its asset path ("audio/jump") or null.
  static constexpr const char* kFieldTypeName = "a sound path such as \"audio/jump\", or null";
  // A path with no sound behind it logs an error and leaves the field empty.
  static std::shared_ptr<AudioClip> Missing(const std::string& path, const std::string& why);
  const std::string& Path() const { return path_; }
  const std::string& FilePath() const { return file_; }
  float Length() const { return length_; }  // seconds
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  static std::shared_ptr<AudioClip> Load(const std::string& path);  // "audio/..." without extension
  static std::shared_ptr<AudioClip> TryLoad(const std::string& path, std::string& error);
  // A clip described in code, for tests and generated sounds.
  static std::shared_ptr<AudioClip> Describe(std::string path, std::string file, float lengthSeconds);
  // Makes AudioClip::Load available through the asset cache under the kind "audio".
  static void InstallLoader();

  // Where the sound backend keeps this clip's decoded samples; -1 until played.
  int& DeviceSlot() const { return deviceSlot_; }

 protected:
  std::string path_;
  std::string file_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  mutable int deviceSlot_ = -1;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace eng
