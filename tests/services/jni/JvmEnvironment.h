#pragma once

#include <jni.h>

namespace gvtest {

// The JVM of this test process, started once with the test's host classes on its class path.
JavaVM* javaVM();
JNIEnv* javaEnv();
// A static int field of the host class.
int hostStaticInt(const char* field);

}  // namespace gvtest
