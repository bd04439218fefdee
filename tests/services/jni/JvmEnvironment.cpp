/*
 * Starts one JVM for the whole test process and hands out its pointers. SetUp fills gVM and gEnv
 * before the first test and TearDown nulls them, so the accessors are useful only in between.
 */
#include "JvmEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace gvtest {

namespace {
JavaVM* gVM = nullptr;
JNIEnv* gEnv = nullptr;

class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + GV_JAVA_CLASSES;
        JavaVMOption options[2] = {};
        // The option keeps a raw pointer, so classPath must outlive JNI_CreateJavaVM.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&gVM, &env, &args), JNI_OK);
        gEnv = static_cast<JNIEnv*>(env);
    }
    void TearDown() override {
        if (gVM) gVM->DestroyJavaVM();
        gVM = nullptr;
        gEnv = nullptr;
    }
};

// Registered during static initialization, ahead of the test run; GoogleTest owns and deletes the
// object.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
}  // namespace

JavaVM* javaVM() {
    return gVM;
}
JNIEnv* javaEnv() {
    return gEnv;
}

// Call it on the thread that started the JVM, since a JNIEnv is bound to its thread.
int hostStaticInt(const char* field) {
    jclass cls = gEnv->FindClass("com/wexmoor/Gridvane/Gridvane");
    if (!cls) return -1;
    jfieldID id = gEnv->GetStaticFieldID(cls, field, "I");
    int value = id ? gEnv->GetStaticIntField(cls, id) : -1;
    gEnv->DeleteLocalRef(cls);
    return value;
}

}  // namespace gvtest
