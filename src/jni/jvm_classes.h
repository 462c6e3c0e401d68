// Java classes the JNI layer calls into, each set up once per library
// instance on first use and held by a global reference. Either may be
// missing (nullptr); the callers then use plain JNI calls, which give the
// same results.
#pragma once

#include <jni.h>

namespace vantor {

// jp.nelvaro.orrinvantor.LabelWork (src/jni/java), compiled into the library
// and defined in the bootstrap loader, or found there when another instance
// of the library defined it first.
struct LabelWorkClass {
    jclass type;
    jmethodID check;  // static byte[] check(String[] labels, int atoms)
    jmethodID place;  // static void place(String[] labels, byte[] kept, int atoms, int total)
};

const LabelWorkClass* labelWorkClass(JNIEnv* env);

// java.util.Arrays.fill(Object[], int, int, Object).
struct ArraysFill {
    jclass type;
    jmethodID fill;
};

const ArraysFill* arraysFill(JNIEnv* env);

}  // namespace vantor
