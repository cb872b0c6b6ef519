#pragma once
// The JVM tests' set-up. The process starts one JVM (a JVM cannot be started
// twice in a process) with -Xcheck:jni, its messages routed here through the
// "vfprintf" option: any message it printed during a test fails that test.
// The stand-ins (activity, SDK) are off the class path: they come through a
// class loader of their own over the test jar, as a phone's host loader.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/bridges/jni/JniJavaBridge.h"

namespace jvmtest {

JavaVM* Vm();
jobject HostLoader();        // a global reference
std::string TakeMessages();  // what the JVM printed since the last call

class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeMessages();
    bridge = std::make_unique<eng::JniJavaBridge>(Vm(), HostLoader(), nullptr, engine.GetMailbox().MakePoster());
  }
  void TearDown() override {
    bridge.reset();
    const std::string messages = TakeMessages();
    EXPECT_TRUE(messages.empty()) << "the JVM printed warnings (-Xcheck:jni):\n" << messages.substr(0, 2000);
  }
  JNIEnv* Env() { return eng::JniJavaBridge::EnvFor(Vm()); }

  eng::LogCapture log;
  eng::Engine engine;
  std::unique_ptr<eng::JniJavaBridge> bridge;
};

}  // namespace jvmtest
