/* The platform part of jni.h for 32-bit Windows: the JVM there binds
 * __stdcall functions exported from a DLL. */
#ifndef VANTOR_WIN32_JNI_MD_H
#define VANTOR_WIN32_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

/* int rather than long: both are 32 bits here, and int keeps jint* the same
 * type as the core's int* on every platform. */
typedef int jint;
typedef long long jlong;
typedef signed char jbyte;

#ifdef __cplusplus
static_assert(sizeof(jint) == 4, "jint is 32 bits");
static_assert(sizeof(jlong) == 8, "jlong is 64 bits");
#endif

#endif
