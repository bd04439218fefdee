#pragma once

#include <jni.h>

#include "services/Host.h"

// The Android host: static methods of the activity's Java class, reached through JNI on the
// calling thread (attached to the VM when it is not yet).
class JniHost : public Host {
  public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

  private:
    JNIEnv* env();
    JavaVM* vm_;
};
