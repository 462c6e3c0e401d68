/* The platform part of jni.h for Windows, 32-bit and 64-bit (Win32 is the
 * API of both): the JVM binds functions exported from a DLL, __stdcall on
 * 32-bit Windows; x86-64 Windows has one calling convention, and its
 * compilers take __stdcall there as that one. */
#ifndef VANTOR_WIN32_JNI_MD_H
#define VANTOR_WIN32_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

/* int rather than long: both are 32 bits here (long stays 32 bits on 64-bit
 * Windows too), and int keeps jint* the same type as the core's int* on
 * every platform. */
typedef int jint;
typedef long long jlong;
typedef signed char jbyte;

#ifdef __cplusplus
static_assert(sizeof(jint) == 4, "jint is 32 bits");
static_assert(sizeof(jlong) == 8, "jlong is 64 bits");
#endif

#endif
