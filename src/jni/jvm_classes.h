// Java classes the JNI layer calls into, each set up once per library
// instance on first use and held by global references for the life of the
// JVM. Either may be missing (nullptr); the callers then use plain JNI calls,
// which give the same results. Each holds java.lang.StackOverflowError as
// well, to tell a call that could not enter Java from one that failed in it.
#pragma once

#include <jni.h>

namespace vantor {

// jp.nelvaro.orrinvantor.LabelWork (src/jni/java), compiled into the library
// under the name LabelWork_<digest of its bytes> (cmake/embed_class.cmake)
// and defined in the bootstrap loader, or found there when another instance
// of the library, with the same bytes, defined it first.
struct LabelWorkClass {
    jclass type;
    jmethodID check;  // static byte[] check(String[] labels, int atoms)
    jmethodID place;  // static void place(String[] labels, byte[] kept, int atoms, int total)
    // static void strings(String[] labels, byte[] text, int atoms), or null
    // for a label class without it: readCIF then makes its labels itself.
    jmethodID strings;
    jclass stackOverflow;
};

const LabelWorkClass* labelWorkClass(JNIEnv* env);

// java.util.Arrays.fill(Object[], int, int, Object).
struct ArraysFill {
    jclass type;
    jmethodID fill;
    jclass stackOverflow;
};

const ArraysFill* arraysFill(JNIEnv* env);

}  // namespace vantor
