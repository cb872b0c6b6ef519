#pragma once
// The phone's ad network: the SDK driven through a small Java wrapper of ours
// (src/platform/bridges/jni/java/org/ninelives/ads/AdWrapper.java) over the
// Java bridge. The wrapper is made with the host activity and a callback id;
// the SDK's listener calls back through NativeCallbacks with that id, so the
// notifications reach the main thread through the mailbox. At ready the
// network asks for the SDK's consent dialog; the wrapper shows the dialog and
// the advert on the activity's interface thread. A Java error in any call is
// logged and the call does nothing (a load, a show) or answers false.
#include <cstdint>
#include <string>

#include "platform/bridges/AdNetwork.h"
#include "platform/bridges/JavaBridge.h"

namespace eng {

class JavaAdNetwork : public AdNetwork {
 public:
  static constexpr const char* kDefaultWrapperClass = "org.ninelives.ads.AdWrapper";

  JavaAdNetwork(MainThreadMailbox& mailbox, JavaBridge& bridge, std::string wrapperClass = kDefaultWrapperClass);
  ~JavaAdNetwork() override;

  const std::string& WrapperClass() const { return wrapperClass_; }
  // The project settings' "ads" "javaWrapperClass", else the default.
  static std::string WrapperClassSetting();

 protected:
  void StartSdk() override;
  bool SdkHasLoaded() const override;
  void SdkLoad() override;
  void SdkShow() override;

 private:
  void FromJava(const std::string& event, const std::string& detail);
  bool CallWrapper(const char* method, const char* signature, JavaValue* result = nullptr) const;

  JavaBridge& bridge_;
  const std::string wrapperClass_;
  JavaObject wrapper_;
  int64_t callbackId_ = 0;
};

}  // namespace eng
