#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "services/Host.h"

// The Android host: static methods of the activity's Java class, reached through JNI on the
// calling thread (attached to the VM when it is not yet). Each class is looked up once and kept
// (a global reference), each method once per name and signature; a lookup that found nothing is
// not tried again.
class JniHost : public Host {
  public:
    // keep names a class looked up now, on the thread that loads the library (its class loader
    // finds the application's classes, which a native thread's may not).
    explicit JniHost(JavaVM* vm, const std::string& keep = std::string());
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

  private:
    JNIEnv* env();
    // The kept class of classPath, looked up the first time; nullptr when there is none.
    jclass classOf(JNIEnv* e, const std::string& classPath);

    JavaVM* vm_;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;                        // global references; nullptr: not found
    std::map<std::pair<jclass, std::string>, jmethodID> methods_;  // by name and signature
};
