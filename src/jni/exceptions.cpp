// Raising a Java exception, the one way the JNI layer does it.
#include "jni/exceptions.h"

namespace vantor {

void throwJava(JNIEnv* env, const char* className, const char* message) {
    if (env->ExceptionCheck()) {
        return;
    }
    // A local reference, freed here: the caller's local frame may be full.
    jclass type = env->FindClass(className);
    if (type == nullptr) {
        return;
    }
    env->ThrowNew(type, message);
    env->DeleteLocalRef(type);
}

}  // namespace vantor
