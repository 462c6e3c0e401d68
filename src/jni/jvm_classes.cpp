// Setting up the Java classes of jni/jvm_classes.h: once, by the first thread
// that needs one; threads that find the set-up busy take plain JNI calls for
// that request. A set-up that fails clears the exceptions it caused, and is
// tried once more on a later request before it is given up (a first try may
// come from a thread close to the end of its stack).
#include "jni/jvm_classes.h"

#include <atomic>
#include <initializer_list>

// Generated from java/jp/nelvaro/orrinvantor/LabelWork.java (a test build:
// from a label class of its own), renamed with the digest of its bytes.
#include "jni/label_work_class.h"

namespace vantor {
namespace {

enum State { kUntried, kBusy, kReady, kMissing };
constexpr int kAttempts = 2;

template <typename T>
struct Lazy {
    std::atomic<int> state{kUntried};
    int failures = 0;  // written only by the thread that holds kBusy
    T value{};
};

template <typename T, typename SetUp>
const T* lazily(Lazy<T>& lazy, JNIEnv* env, SetUp setUp) {
    int state = lazy.state.load(std::memory_order_acquire);
    if (state == kReady) {
        return &lazy.value;
    }
    if (state != kUntried || !lazy.state.compare_exchange_strong(state, kBusy, std::memory_order_acquire)) {
        return nullptr;
    }
    if (setUp(env, &lazy.value)) {
        lazy.state.store(kReady, std::memory_order_release);
        return &lazy.value;
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    lazy.value = T{};
    lazy.state.store(++lazy.failures < kAttempts ? kUntried : kMissing, std::memory_order_release);
    return nullptr;
}

struct StaticMethod {
    const char* name;
    const char* signature;
    jmethodID* id;
};

// A global reference to `local` (which is deleted either way; null when its
// look-up failed) and the identifiers of its static methods; false when any
// is missing, and then nothing is held.
bool holdClass(JNIEnv* env, jclass local, jclass* type, std::initializer_list<StaticMethod> methods) {
    if (local == nullptr) {
        return false;
    }
    *type = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (*type == nullptr) {
        return false;
    }
    for (const StaticMethod& m : methods) {
        *m.id = env->GetStaticMethodID(*type, m.name, m.signature);
        if (*m.id == nullptr) {
            env->DeleteGlobalRef(*type);
            return false;
        }
    }
    return true;
}

// `type` and its methods, then StackOverflowError; all of them or nothing.
bool holdClassAndStackOverflow(JNIEnv* env, jclass local, jclass* type, std::initializer_list<StaticMethod> methods,
                               jclass* stackOverflow) {
    if (!holdClass(env, local, type, methods)) {
        return false;
    }
    if (!holdClass(env, env->FindClass("java/lang/StackOverflowError"), stackOverflow, {})) {
        env->DeleteGlobalRef(*type);
        return false;
    }
    return true;
}

bool setUpLabelWork(JNIEnv* env, LabelWorkClass* out) {
    jclass local = env->DefineClass(kLabelWorkName, nullptr, reinterpret_cast<const jbyte*>(kLabelWorkBytes),
                                    static_cast<jsize>(sizeof kLabelWorkBytes));
    if (local == nullptr) {
        // Most often a LinkageError: another instance of the library (the
        // other edition, say) defined the class in this JVM already, from
        // these very bytes, since its name holds their digest.
        env->ExceptionClear();
        local = env->FindClass(kLabelWorkName);
    }
    if (!holdClassAndStackOverflow(env, local, &out->type,
                                   {{"check", "([Ljava/lang/String;I)[B", &out->check},
                                    {"place", "([Ljava/lang/String;[BII)V", &out->place}},
                                   &out->stackOverflow)) {
        return false;
    }
    out->strings = env->GetStaticMethodID(out->type, "strings", "([Ljava/lang/String;[BI)V");
    if (out->strings == nullptr) {
        env->ExceptionClear();
    }
    return true;
}

bool setUpArraysFill(JNIEnv* env, ArraysFill* out) {
    return holdClassAndStackOverflow(env, env->FindClass("java/util/Arrays"), &out->type,
                                     {{"fill", "([Ljava/lang/Object;IILjava/lang/Object;)V", &out->fill}},
                                     &out->stackOverflow);
}

constinit Lazy<LabelWorkClass> gLabelWork;
constinit Lazy<ArraysFill> gArraysFill;

}  // namespace

const LabelWorkClass* labelWorkClass(JNIEnv* env) { return lazily(gLabelWork, env, setUpLabelWork); }

const ArraysFill* arraysFill(JNIEnv* env) { return lazily(gArraysFill, env, setUpArraysFill); }

}  // namespace vantor
