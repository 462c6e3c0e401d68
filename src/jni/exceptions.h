// The one way the JNI layer raises a Java exception. Every helper that
// answers false does so with an exception pending (raised here or left by
// the VM), and the entry point then returns at once.
#pragma once

#include <jni.h>

#include <cmath>
#include <cstdio>

namespace vantor {

inline constexpr const char* kIllegalArgument = "java/lang/IllegalArgumentException";
inline constexpr const char* kIllegalState = "java/lang/IllegalStateException";
inline constexpr const char* kNullPointer = "java/lang/NullPointerException";

// An exception already pending wins, and a class that cannot be found leaves
// the VM's own error pending.
void throwJava(JNIEnv* env, const char* className, const char* message);

inline constexpr int kMessageBytes = 160;

// The same with a message formatted as by snprintf, in a frame of its own
// (never inlined), so that its buffer does not enlarge the callers' frames.
template <typename... Values>
[[gnu::noinline]] void throwJavaf(JNIEnv* env, const char* className, const char* format, Values... values) {
    char message[kMessageBytes];
    std::snprintf(message, sizeof message, format, values...);
    throwJava(env, className, message);
}

// A double as Java spells it in a message: NaN, Infinity, -Infinity, or
// every digit that tells it apart.
struct JavaDouble {
    char text[32];
};

inline JavaDouble javaDouble(double value) {
    JavaDouble d{};
    if (std::isnan(value)) {
        std::snprintf(d.text, sizeof d.text, "NaN");
    } else if (std::isinf(value)) {
        std::snprintf(d.text, sizeof d.text, value > 0 ? "Infinity" : "-Infinity");
    } else {
        std::snprintf(d.text, sizeof d.text, "%.17g", value);
    }
    return d;
}

}  // namespace vantor
