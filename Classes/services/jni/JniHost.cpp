/*
 * Finds static Java methods through JNI and wraps each in a handle that can call it.
 * findStaticMethod() gets the current thread's environment, then resolves the class and the
 * method; the handle takes over the local class reference and deletes it when destroyed. Java
 * exceptions are cleared where they arise and turn into nullptr or a default result.
 */
#include "services/jni/JniHost.h"

#include "base/Log.h"

namespace {
// A Java exception left pending would break every later JNI call: report it and clear it.
bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    gv::log("host call %s raised an exception", what);
    return true;
}

// The JNIEnv and the local class reference belong to the thread that did the lookup, so a handle
// must be used and destroyed on that thread.
class JniStaticMethod : public HostStaticMethod {
  public:
    JniStaticMethod(JNIEnv* env, jclass cls, jmethodID method, std::string name)
        : env_(env), class_(cls), method_(method), name_(std::move(name)) {}
    ~JniStaticMethod() override { env_->DeleteLocalRef(class_); }

    void callVoid() override {
        env_->CallStaticVoidMethod(class_, method_);
        clearException(env_, name_.c_str());
    }
    int callInt() override {
        jint result = env_->CallStaticIntMethod(class_, method_);
        // After an exception the returned value means nothing, so 0 replaces it.
        return clearException(env_, name_.c_str()) ? 0 : static_cast<int>(result);
    }
    bool callBooleanWithInt(int argument) override {
        jboolean result = env_->CallStaticBooleanMethod(class_, method_, static_cast<jint>(argument));
        return clearException(env_, name_.c_str()) ? false : result == JNI_TRUE;
    }

  private:
    JNIEnv* env_;
    jclass class_;
    jmethodID method_;
    std::string name_;
};
}  // namespace

JNIEnv* JniHost::env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK as void**.
        if (vm_->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
#endif
        return attached;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::unique_ptr<HostStaticMethod> JniHost::findStaticMethod(const std::string& classPath,
                                                            const std::string& name,
                                                            const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return nullptr;
    jclass cls = e->FindClass(classPath.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending.
        e->ExceptionClear();
        return nullptr;
    }
    jmethodID method = e->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (!method) {
        e->ExceptionClear();
        // No handle takes over the class reference on this path, so it is deleted here.
        e->DeleteLocalRef(cls);
        return nullptr;
    }
    return std::make_unique<JniStaticMethod>(e, cls, method, name);
}
