/*
 * Drives a Java wrapper object and turns its named events into ad notices. StartSdk registers the
 * callback, then builds the wrapper with the callback's id; events come back through FromJava. An
 * empty wrapper_ marks an SDK that did not start, and CallWrapper then answers false without
 * entering Java.
 */
#include "platform/bridges/JavaAdNetwork.h"

#include "platform/base/Log.h"
#include "platform/scene/ProjectSettings.h"

namespace eng {

JavaAdNetwork::JavaAdNetwork(MainThreadMailbox& mailbox, JavaBridge& bridge, std::string wrapperClass)
    : AdNetwork(mailbox), bridge_(bridge), wrapperClass_(std::move(wrapperClass)) {}

std::string JavaAdNetwork::WrapperClassSetting() {
  // A missing wrapper setting is expected to read as empty, and an empty one also selects the
  // default.
  std::string name = ProjectSettings::Current().SectionValue("ads", "javaWrapperClass");
  return name.empty() ? std::string(kDefaultWrapperClass) : name;
}

JavaAdNetwork::~JavaAdNetwork() {
  // The callback goes first: a notification Java still sends is then ignored.
  if (callbackId_) bridge_.RemoveCallback(callbackId_);
}

void JavaAdNetwork::StartSdk() {
  // Callbacks run on the main thread, and the id is removed before this
  // network goes, so `this` is never reached after it.
  callbackId_ = bridge_.AddCallback([this](const std::string& event, const std::string& detail) {
    FromJava(event, detail);
  });
  try {
    JavaObject activity = bridge_.Activity();
    if (!activity) {
      // The wrapper stays empty here, so later loads and shows do nothing.
      Log::Error("ads: the ad SDK cannot start: the Java bridge has no host activity");
      return;
    }
    // The signature's J is a Java long, matching the 64-bit callback id.
    wrapper_ = bridge_.New(wrapperClass_, "(Landroid/app/Activity;J)V", {activity, callbackId_});
    bridge_.Call(wrapper_, "initialize", "()V");
  } catch (const JavaError& e) {
    Log::Error(std::string("ads: the ad SDK cannot start: ") + e.what());
    // Needed when the constructor succeeded but "initialize" threw: a wrapper left in place would
    // look like a started SDK.
    wrapper_ = JavaObject();
  }
}

// False means no wrapper or a Java error, and `result` is then left as it was.
bool JavaAdNetwork::CallWrapper(const char* method, const char* signature, JavaValue* result) const {
  if (!wrapper_) return false;
  try {
    JavaValue value = bridge_.Call(wrapper_, method, signature);
    if (result) *result = std::move(value);
    return true;
  } catch (const JavaError& e) {
    Log::Error(std::string("ads: ") + e.what());
    return false;
  }
}

void JavaAdNetwork::FromJava(const std::string& event, const std::string& detail) {
  if (event == "ready") {
    // Asked before the listeners hear Ready. A Java error here is only logged, so Ready still goes
    // out.
    CallWrapper("askConsent", "()V");  // the SDK's own dialog, when it deems one needed
    HearNow(AdNotice::Ready, detail);
  } else if (event == "loaded") HearNow(AdNotice::Loaded, detail);
  else if (event == "failed") HearNow(AdNotice::Failed, detail);
  else if (event == "opened") HearNow(AdNotice::Opened, detail);
  else if (event == "clicked") HearNow(AdNotice::Clicked, detail);
  else if (event == "closed") HearNow(AdNotice::Closed, detail);
  else if (event == "sdkFailed") HearNow(AdNotice::SdkFailed, detail);
  else Log::Warning("ads: the Java wrapper sent an unknown notification '" + event + "'");
}

bool JavaAdNetwork::SdkHasLoaded() const {
  JavaValue loaded;
  if (!CallWrapper("isLoaded", "()Z", &loaded)) return false;
  // Null when the value holds something other than a boolean, which counts as not loaded.
  const bool* b = std::get_if<bool>(&loaded);
  return b && *b;
}

void JavaAdNetwork::SdkLoad() { CallWrapper("load", "()V"); }
void JavaAdNetwork::SdkShow() { CallWrapper("show", "()V"); }

}  // namespace eng
