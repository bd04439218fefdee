/*
 * Finds static Java methods through JNI and wraps them for the game to call. A lookup first gets
 * an environment for the calling thread, then takes the lock and goes through the class cache and
 * the method cache. Java exceptions are cleared after each lookup or call and turn into nullptr, 0
 * or false, so callers never see them.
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

// A method of a kept class: the host holds the class for as long as it lives.
class JniStaticMethod : public HostStaticMethod {
  public:
    // The class reference is borrowed from the host, so the method object must not be used after
    // the host is destroyed.
    JniStaticMethod(JNIEnv* env, jclass cls, jmethodID method, std::string name)
        : env_(env), class_(cls), method_(method), name_(std::move(name)) {}

    void callVoid() override {
        env_->CallStaticVoidMethod(class_, method_);
        clearException(env_, name_.c_str());
    }
    int callInt() override {
        jint result = env_->CallStaticIntMethod(class_, method_);
        // After an exception the returned value means nothing, so it is replaced by 0.
        return clearException(env_, name_.c_str()) ? 0 : static_cast<int>(result);
    }
    bool callBooleanWithInt(int argument) override {
        jboolean result = env_->CallStaticBooleanMethod(class_, method_, static_cast<jint>(argument));
        return clearException(env_, name_.c_str()) ? false : result == JNI_TRUE;
    }

  private:
    // A JNIEnv is valid only on its own thread: call the method on the thread that looked it up.
    JNIEnv* env_;
    jclass class_;
    jmethodID method_;
    std::string name_;
};
}  // namespace

JniHost::JniHost(JavaVM* vm, const std::string& keep) : vm_(vm) {
    if (keep.empty()) return;
    // No lock is needed, as no other thread can know the object during construction.
    if (JNIEnv* e = env()) classOf(e, keep);
}

JniHost::~JniHost() {
    // Only from a thread the VM knows, and while it lives; otherwise the references go with it.
    void* e = nullptr;
    if (!vm_ || vm_->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK || !e) return;
    for (auto& [path, cls] : classes_)
        if (cls) static_cast<JNIEnv*>(e)->DeleteGlobalRef(cls);
}

JNIEnv* JniHost::env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // The VM does not know this thread yet; attaching gives it an environment.
    if (status == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
#ifdef __ANDROID__
        if (vm_->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
        // The desktop JNI header declares this parameter as void**, Android's as JNIEnv**.
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
#endif
        return attached;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

jclass JniHost::classOf(JNIEnv* e, const std::string& classPath) {
    auto it = classes_.find(classPath);
    if (it != classes_.end()) return it->second;
    jclass kept = nullptr;
    if (jclass local = e->FindClass(classPath.c_str())) {
        // FindClass gives a local reference, which does not outlast the native call; the global
        // one can be cached and used from other threads.
        kept = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    } else {
        // A failed FindClass leaves an exception pending, which must go before the next JNI call.
        e->ExceptionClear();
    }
    classes_[classPath] = kept;
    return kept;
}

std::unique_ptr<HostStaticMethod> JniHost::findStaticMethod(const std::string& classPath,
                                                            const std::string& name,
                                                            const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return nullptr;
    // Guards both caches, since lookups may come from several threads.
    std::lock_guard<std::mutex> lock(mutex_);
    jclass cls = classOf(e, classPath);
    if (!cls) return nullptr;
    // Overloads stay apart because the signature is in the key, as in "showOffer()V".
    auto key = std::make_pair(cls, name + signature);
    auto it = methods_.find(key);
    if (it == methods_.end()) {
        jmethodID found = e->GetStaticMethodID(cls, name.c_str(), signature.c_str());
        if (!found) e->ExceptionClear();
        // A null ID is stored too, so the next lookup ends at the test below without asking the
        // VM.
        it = methods_.emplace(key, found).first;
    }
    if (!it->second) return nullptr;
    return std::make_unique<JniStaticMethod>(e, cls, it->second, name);
}
