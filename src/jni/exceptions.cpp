// Raising a Java exception, the one way the JNI layer does it.
#include "jni/exceptions.h"

#include <cstdarg>
#include <cstdio>

namespace vantor {
namespace {

constexpr int kMessageBytes = 160;

}  // namespace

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

void throwJavaf(JNIEnv* env, const char* className, const char* format, ...) {
    char message[kMessageBytes];
    va_list values;
    va_start(values, format);
    std::vsnprintf(message, sizeof message, format, values);
    va_end(values);
    throwJava(env, className, message);
}

}  // namespace vantor
