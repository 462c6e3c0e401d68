// A small stand-in for the JVM's side of JNI, enough to load a built
// OrrinVantor library by path, bind its entry points by their exported names
// and call them: the programs that use it run the delivered .so and the
// Windows .dll alike (the latter under Wine), where no JVM is at hand; built
// with VANTOR_STANDIN_LINKED, a static program binds the same names among
// the library objects linked into it (standin.cmake).
//
// It has no DefineClass and cannot find the library's LabelWork class, so the
// library takes its plain JNI route for labels; java.util.Arrays.fill is
// there. Header-only: each program includes it once.
#pragma once

#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif !defined(VANTOR_STANDIN_LINKED)
#include <dlfcn.h>
#endif

namespace standin {

// ---- Objects ---------------------------------------------------------------

// Every jobject handed to the library points at one of these.
struct Object {
    // The kind tells which member below holds the content; the others stay empty. One struct
    // serves all kinds, so any handle can be cast back without knowing its JNI type first.
    enum Kind { Class, Instance, IntArray, DoubleArray, ObjectArray, ByteArray, String } kind;
    std::string text;  // class name or string contents (modified UTF-8)
    std::vector<jint> ints;
    std::vector<jdouble> doubles;
    // Elements may be null. The pointers do not own anything: the objects themselves live in
    // heap().
    std::vector<Object*> objects;
    std::vector<jbyte> bytes;
    // The int fields of an Instance, in the order of kFieldNames; they start at zero.
    jint fields[4] = {};
};

// The position in this list is the index into Object::fields, and getFieldID derives its ids from
// it. Reordering the names means changing the constants below as well.
constexpr const char* kFieldNames[] = {"nSPG", "nChoice", "cellSystem", "numAtom"};
constexpr int kSPG = 0, kChoice = 1, kNumAtom = 3;

// It has to be a deque: push_back leaves the existing elements where they are, whereas a growing
// vector would move them and break every handle given out.
inline std::deque<Object>& heap() {  // never shrinks, so addresses stay valid
    static std::deque<Object> objects;
    return objects;
}
// An empty text means that no exception is pending, and exceptionCheck relies on that.
inline std::string& pending() {  // "class: message" of the pending exception, if any
    static std::string text;
    return text;
}
// Local frames pushed and not popped; must be 0 after every call.
inline int& openFrames() {
    // Successful pushes add one and pops take one away, so a positive rest means a missing pop and
    // a negative one a pop too many.
    static int frames = 0;
    return frames;
}

// Creates an empty object; the caller fills the member that fits the kind. Arrays therefore have
// length 0 until their vector is sized.
inline Object* make(Object::Kind kind) {
    heap().push_back(Object{kind, {}, {}, {}, {}, {}});
    return &heap().back();
}
// The inverse of handle. Nothing checks the pointer, so it must have come from make, or be null.
inline Object* of(void* handle) { return static_cast<Object*>(handle); }
template <class T>
T handle(Object* o) {
    return reinterpret_cast<T>(o);
}

// The first exception stays until exceptionClear; later ones are dropped, so the text names the
// original cause. It reads, for example, "java/lang/ArrayIndexOutOfBoundsException: region".
inline void raise(const char* type, const std::string& message) {
    if (pending().empty()) {
        pending() = std::string(type) + ": " + message;
    }
}
// Tests a region and raises the exception itself, so callers only have to return. Signs are
// checked before the casts, and the sum is formed in size_t because it could overflow a jsize.
// With size 5, start 3 and length 2 pass while start 4 and length 2 fail; an empty region at the
// very end is allowed.
inline bool outOfRange(jsize start, jsize length, std::size_t size) {
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > size) {
        raise("java/lang/ArrayIndexOutOfBoundsException", "region");
        return true;
    }
    return false;
}

// ---- The functions the library calls ----------------------------------------

inline jclass JNICALL findClass(JNIEnv*, const char* name) {
    // Every name under java/ is accepted, known or not, and each call makes a new object. Two
    // lookups of one class are therefore different objects for isSameObject.
    if (std::strncmp(name, "java/", 5) != 0) {
        raise("java/lang/NoClassDefFoundError", name);
        return nullptr;
    }
    Object* c = make(Object::Class);
    c->text = name;
    return handle<jclass>(c);
}
// Leaves an exception pending besides returning null, so a library that goes on by another route
// has to clear it first.
inline jclass JNICALL defineClass(JNIEnv*, const char* name, jobject, const jbyte*, jsize) {
    raise("java/lang/UnsupportedOperationException", std::string("no DefineClass here: ") + (name ? name : ""));
    return nullptr;
}
// The class object's text becomes the exception type, so type has to come from findClass or be
// built like its result. The result 0 is JNI's success value.
inline jint JNICALL throwNew(JNIEnv*, jclass type, const char* message) {
    raise(of(type)->text.c_str(), message ? message : "");
    return 0;
}
inline jboolean JNICALL exceptionCheck(JNIEnv*) { return pending().empty() ? JNI_FALSE : JNI_TRUE; }
inline void JNICALL exceptionClear(JNIEnv*) { pending().clear(); }
// References need no bookkeeping, since heap() keeps every object until the program ends. A global
// reference is the same address as the local one, which is why isSameObject can compare plain
// pointers.
inline void JNICALL deleteLocalRef(JNIEnv*, jobject) {}
inline jboolean JNICALL isSameObject(JNIEnv*, jobject a, jobject b) { return a == b ? JNI_TRUE : JNI_FALSE; }
inline jobject JNICALL newGlobalRef(JNIEnv*, jobject o) { return o; }
inline void JNICALL deleteGlobalRef(JNIEnv*, jobject) {}
// A refused push is not counted, matching the JNI rule that only a successful push is followed by
// a pop.
inline jint JNICALL pushLocalFrame(JNIEnv*, jint capacity) {
    if (capacity < 0) {
        raise("java/lang/OutOfMemoryError", "negative capacity");
        return -1;
    }
    ++openFrames();
    return 0;
}
// Handles do not belong to a frame here, so the result stays valid unchanged.
inline jobject JNICALL popLocalFrame(JNIEnv*, jobject result) {
    --openFrames();
    return result;
}

// An id is the field's index plus one, because index 0 as a pointer would be null, the sign of
// failure. "nChoice" has index 1 and gets id 2, which fieldIndex turns back into 1. The class is
// ignored, and only int fields exist.
inline jfieldID JNICALL getFieldID(JNIEnv*, jclass, const char* name, const char* signature) {
    for (int f = 0; f < 4; ++f) {
        if (std::strcmp(name, kFieldNames[f]) == 0 && std::strcmp(signature, "I") == 0) {
            return reinterpret_cast<jfieldID>(static_cast<std::intptr_t>(f + 1));
        }
    }
    raise("java/lang/NoSuchFieldError", name);
    return nullptr;
}
// The id must come from a successful getFieldID; there is no range check.
inline int fieldIndex(jfieldID id) { return static_cast<int>(reinterpret_cast<std::intptr_t>(id)) - 1; }
inline jint JNICALL getIntField(JNIEnv*, jobject self, jfieldID id) { return of(self)->fields[fieldIndex(id)]; }
inline void JNICALL setIntField(JNIEnv*, jobject self, jfieldID id, jint value) {
    of(self)->fields[fieldIndex(id)] = value;
}

// Arrays.fill(Object[], int, int, Object) is the one static method there is.
inline jmethodID kArraysFill = reinterpret_cast<jmethodID>(static_cast<std::intptr_t>(1));
inline jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
    // Class, name and signature must all match. The class is compared by its text, since each
    // findClass call makes another object.
    if (of(type)->text == "java/util/Arrays" && std::strcmp(name, "fill") == 0 &&
        std::strcmp(signature, "([Ljava/lang/Object;IILjava/lang/Object;)V") == 0) {
        return kArraysFill;
    }
    raise("java/lang/NoSuchMethodError", name);
    return nullptr;
}
inline void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID method, va_list args) {
    if (method != kArraysFill) {
        raise("java/lang/NoSuchMethodError", "static void method");
        return;
    }
    // The arguments are read in separate statements because va_arg must take them in the order of
    // the signature: array, from, to, value.
    Object* array = of(va_arg(args, jobjectArray));
    const jint from = va_arg(args, jint);
    const jint to = va_arg(args, jint);
    Object* value = of(va_arg(args, jobject));
    // The end is exclusive: from 2 to 5 checks a region of length 3 and fills elements 2, 3 and 4.
    // A region that does not fit leaves the array untouched.
    if (from > to || outOfRange(from, to - from, array->objects.size())) {
        return;
    }
    std::fill(array->objects.begin() + from, array->objects.begin() + to, value);
}
inline jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass, jmethodID, va_list) {
    raise("java/lang/NoSuchMethodError", "static object method");
    return nullptr;
}

// The length is taken from the vector that belongs to the kind; object arrays use the default
// case.
inline jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    const Object* a = of(array);
    switch (a->kind) {
        case Object::IntArray: return static_cast<jsize>(a->ints.size());
        case Object::DoubleArray: return static_cast<jsize>(a->doubles.size());
        case Object::ByteArray: return static_cast<jsize>(a->bytes.size());
        default: return static_cast<jsize>(a->objects.size());
    }
}
template <class T>
void getRegion(const std::vector<T>& from, jsize start, jsize length, T* out) {
    // The whole region is checked before anything is copied, so after a failure the output buffer
    // is as it was and an exception is pending.
    if (!outOfRange(start, length, from.size())) {
        std::copy_n(from.begin() + start, length, out);
    }
}
template <class T>
void setRegion(std::vector<T>& to, jsize start, jsize length, const T* in) {
    // As with reading, a region that does not fit writes nothing at all, not even the part that
    // would fit.
    if (!outOfRange(start, length, to.size())) {
        std::copy_n(in, length, to.begin() + start);
    }
}
// The typed functions differ only in the vector they pick. An array of another kind has that
// vector empty, so any region with a positive length raises.
inline void JNICALL getDoubleArrayRegion(JNIEnv*, jdoubleArray a, jsize start, jsize length, jdouble* out) {
    getRegion(of(a)->doubles, start, length, out);
}
inline void JNICALL setDoubleArrayRegion(JNIEnv*, jdoubleArray a, jsize start, jsize length, const jdouble* in) {
    setRegion(of(a)->doubles, start, length, in);
}
inline void JNICALL getIntArrayRegion(JNIEnv*, jintArray a, jsize start, jsize length, jint* out) {
    getRegion(of(a)->ints, start, length, out);
}
inline void JNICALL setIntArrayRegion(JNIEnv*, jintArray a, jsize start, jsize length, const jint* in) {
    setRegion(of(a)->ints, start, length, in);
}
inline void JNICALL setByteArrayRegion(JNIEnv*, jbyteArray a, jsize start, jsize length, const jbyte* in) {
    setRegion(of(a)->bytes, start, length, in);
}
inline void JNICALL getByteArrayRegion(JNIEnv*, jbyteArray a, jsize start, jsize length, jbyte* out) {
    getRegion(of(a)->bytes, start, length, out);
}
inline jbyteArray JNICALL newByteArray(JNIEnv*, jsize length) {
    Object* a = make(Object::ByteArray);
    a->bytes.assign(static_cast<std::size_t>(length), 0);
    return handle<jbyteArray>(a);
}
// The elements themselves, as HotSpot gives them (byte arrays only here).
inline void* JNICALL getPrimitiveArrayCritical(JNIEnv*, jarray array, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    // The caller gets the live storage, not a copy: what it writes is in the array at once. The
    // pointer holds as long as the vector is not resized.
    return of(array)->bytes.data();
}
// Nothing has to be copied back, so the mode is ignored; even JNI_ABORT does not undo writes. The
// same goes for the int elements below.
inline void JNICALL releasePrimitiveArrayCritical(JNIEnv*, jarray, void*, jint) {}
inline jint* JNICALL getIntArrayElements(JNIEnv*, jintArray array, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    return of(array)->ints.data();
}
inline void JNICALL releaseIntArrayElements(JNIEnv*, jintArray, jint*, jint) {}
// Null is the answer both for a null element and for a bad index; only the pending exception tells
// them apart.
inline jobject JNICALL getObjectArrayElement(JNIEnv*, jobjectArray array, jsize index) {
    Object* a = of(array);
    if (outOfRange(index, 1, a->objects.size())) {
        return nullptr;
    }
    return handle<jobject>(a->objects[static_cast<std::size_t>(index)]);
}
inline void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray array, jsize index, jobject value) {
    Object* a = of(array);
    if (!outOfRange(index, 1, a->objects.size())) {
        a->objects[static_cast<std::size_t>(index)] = of(value);
    }
}
// The pointer leads into the string object itself, which outlives the call, so the release
// function has nothing to free.
inline const char* JNICALL getStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    return of(s)->text.c_str();
}
inline void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}
// Each character (UTF-16 unit) starts with a byte that is not a continuation
// byte.
inline bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
// Counts UTF-16 units, not bytes: an "a" followed by an e with acute accent takes 3 bytes and has
// length 2, whereas getStringUTFLength gives 3. Modified UTF-8 writes a surrogate pair as two
// sequences, so it counts as 2, as in Java.
inline jsize JNICALL getStringLength(JNIEnv*, jstring s) {
    jsize n = 0;
    for (char c : of(s)->text) {
        n += startsCharacter(c) ? 1 : 0;
    }
    return n;
}
inline jsize JNICALL getStringUTFLength(JNIEnv*, jstring s) { return static_cast<jsize>(of(s)->text.size()); }
// The UTF-16 units of a stand-in string, decoded from its modified UTF-8.
inline std::u16string unitsOf(const std::string& text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Modified UTF-8 has no sequences of four bytes, so a lead byte that is neither ASCII nor
        // of the two-byte form starts three bytes.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : 2;
        // The masks strip the length marker from the lead byte. For C3 A9 that leaves 3, and the
        // next byte adds six bits: 3 * 64 + 41 = 233, the unit E9.
        unsigned unit = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        // The second condition keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            unit = (unit << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        units.push_back(static_cast<char16_t>(unit));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}
// Start and length count UTF-16 units, so the text is decoded first and the range is checked
// against the number of units, not of bytes.
inline void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize length, jchar* buffer) {
    const std::u16string units = unitsOf(of(s)->text);
    if (!outOfRange(start, length, units.size())) {
        std::copy_n(units.begin() + start, length, buffer);
    }
}
// Byte offset of character `index` (the text's size past the last one).
inline std::size_t byteOfCharacter(const std::string& text, jsize index) {
    jsize seen = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        // The counter moves only on bytes that start a character. In the bytes 61 C3 A9 62, index
        // 2 skips the continuation byte A9 and gives offset 3.
        if (startsCharacter(text[byte]) && seen++ == index) {
            return byte;
        }
    }
    return text.size();
}
// The region is given in characters but written in bytes, so the buffer needs room for up to three
// bytes per character and the closing zero.
inline void JNICALL getStringUTFRegion(JNIEnv*, jstring s, jsize start, jsize length, char* buffer) {
    const std::string& text = of(s)->text;
    const std::size_t begin = byteOfCharacter(text, start);
    const std::size_t end = byteOfCharacter(text, start + length);
    text.copy(buffer, end - begin, begin);
    buffer[end - begin] = '\0';
}
// The text is copied, so the caller may reuse its buffer; it must not be null.
inline jstring JNICALL newStringUTF(JNIEnv*, const char* text) {
    Object* s = make(Object::String);
    s->text = text;
    return handle<jstring>(s);
}

inline JNINativeInterface_ makeTable() {
    // Entries not set below stay null, and the library would crash on calling one. When it begins
    // to use another JNI function, that function has to be added here. The V forms are enough for
    // variadic calls, because the C++ wrappers of jni.h pack their arguments into a va_list.
    JNINativeInterface_ t{};
    t.FindClass = findClass;
    t.DefineClass = defineClass;
    t.ThrowNew = throwNew;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionClear = exceptionClear;
    t.DeleteLocalRef = deleteLocalRef;
    t.IsSameObject = isSameObject;
    t.NewGlobalRef = newGlobalRef;
    t.DeleteGlobalRef = deleteGlobalRef;
    t.PushLocalFrame = pushLocalFrame;
    t.PopLocalFrame = popLocalFrame;
    t.GetFieldID = getFieldID;
    t.GetIntField = getIntField;
    t.SetIntField = setIntField;
    t.GetStaticMethodID = getStaticMethodID;
    t.CallStaticVoidMethodV = callStaticVoidMethodV;
    t.CallStaticObjectMethodV = callStaticObjectMethodV;
    t.GetArrayLength = getArrayLength;
    t.GetDoubleArrayRegion = getDoubleArrayRegion;
    t.SetDoubleArrayRegion = setDoubleArrayRegion;
    t.GetIntArrayRegion = getIntArrayRegion;
    t.SetIntArrayRegion = setIntArrayRegion;
    t.SetByteArrayRegion = setByteArrayRegion;
    t.GetByteArrayRegion = getByteArrayRegion;
    t.NewByteArray = newByteArray;
    t.GetPrimitiveArrayCritical = getPrimitiveArrayCritical;
    t.ReleasePrimitiveArrayCritical = releasePrimitiveArrayCritical;
    t.GetIntArrayElements = getIntArrayElements;
    t.ReleaseIntArrayElements = releaseIntArrayElements;
    t.GetObjectArrayElement = getObjectArrayElement;
    t.SetObjectArrayElement = setObjectArrayElement;
    t.GetStringUTFChars = getStringUTFChars;
    t.ReleaseStringUTFChars = releaseStringUTFChars;
    t.GetStringLength = getStringLength;
    t.GetStringUTFLength = getStringUTFLength;
    t.GetStringUTFRegion = getStringUTFRegion;
    t.GetStringRegion = getStringRegion;
    t.NewStringUTF = newStringUTF;
    return t;
}

// The environment of the one thread that calls the library.
inline JNIEnv* environment() {
    // The environment keeps only a pointer to the table, so both are static and live until the
    // program ends. Every call returns the same environment.
    static const JNINativeInterface_ table = makeTable();
    static JNIEnv_ env{&table};
    return &env;
}

// ---- Loading -----------------------------------------------------------------

#ifdef VANTOR_STANDIN_LINKED
// A static program has the library's objects linked in and finds the entry
// points among its own symbols, by the same names; those of the other
// edition are weak and stay null.
extern "C" {
// The declared type void() is only a placeholder for taking the address; bind turns it into the
// real signature.
#define VANTOR_STANDIN_ENTRY(method) __attribute__((weak)) void Java_jp_nelvaro_vantor_Vantor_##method();
VANTOR_STANDIN_ENTRY(initVantor)
VANTOR_STANDIN_ENTRY(getNumberOfChoice)
VANTOR_STANDIN_ENTRY(getHMfromSPG)
VANTOR_STANDIN_ENTRY(getSPGfromHM)
VANTOR_STANDIN_ENTRY(getLatticeType)
VANTOR_STANDIN_ENTRY(makeLatticeC)
VANTOR_STANDIN_ENTRY(readCIF)
#undef VANTOR_STANDIN_ENTRY
}

// A null address means that the linked library does not define this method.
struct LinkedEntry {
    const char* method;
    void (*address)();
};
inline const LinkedEntry kLinkedEntries[] = {
    {"initVantor", Java_jp_nelvaro_vantor_Vantor_initVantor},
    {"getNumberOfChoice", Java_jp_nelvaro_vantor_Vantor_getNumberOfChoice},
    {"getHMfromSPG", Java_jp_nelvaro_vantor_Vantor_getHMfromSPG},
    {"getSPGfromHM", Java_jp_nelvaro_vantor_Vantor_getSPGfromHM},
    {"getLatticeType", Java_jp_nelvaro_vantor_Vantor_getLatticeType},
    {"makeLatticeC", Java_jp_nelvaro_vantor_Vantor_makeLatticeC},
    {"readCIF", Java_jp_nelvaro_vantor_Vantor_readCIF},
};

// The library named on the command line is the one linked in.
inline void* openLibrary(const char*) { return const_cast<LinkedEntry*>(kLinkedEntries); }
#else
inline void* openLibrary(const char* path) {
#ifdef _WIN32
    return reinterpret_cast<void*>(LoadLibraryA(path));
#else
    // RTLD_NOW resolves all symbols while loading, so an undefined one makes the load fail here
    // and not in the middle of a later call.
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}
#endif

// The library and edition of a command line "<program> <library>
// <current|legacy>"; ends the program with status 2 when it has neither.
inline void* openFromArguments(int argc, char** argv, const char* program, std::string* edition) {
    if (argc != 3 || (std::strcmp(argv[2], "current") != 0 && std::strcmp(argv[2], "legacy") != 0)) {
        std::fprintf(stderr, "usage: %s <library> <current|legacy>\n", program);
        std::exit(2);
    }
    // A library that does not load also ends with status 2, while a missing export in bind ends
    // with 1, so a script can tell the two apart.
    void* library = openLibrary(argv[1]);
    if (library == nullptr) {
        std::printf("cannot load %s\n", argv[1]);
        std::exit(2);
    }
    *edition = argv[2];
    return library;
}

template <class Function>
Function bind(void* library, const char* method) {
    // JNI's export name is Java_, the package and class with underscores for the separators, and
    // the method: readCIF becomes Java_jp_nelvaro_vantor_Vantor_readCIF.
    const std::string name = std::string("Java_jp_nelvaro_vantor_Vantor_") + method;
#if defined(VANTOR_STANDIN_LINKED)
    static_cast<void>(library);
    void (*address)() = nullptr;
    // An entry that is listed but weak and undefined leaves the address null, so it ends as a
    // missing export just like a name not in the list.
    for (const LinkedEntry& e : kLinkedEntries) {
        if (std::strcmp(e.method, method) == 0) {
            address = e.address;
        }
    }
#elif defined(_WIN32)
    FARPROC address = GetProcAddress(reinterpret_cast<HMODULE>(library), name.c_str());
#else
    void* address = dlsym(library, name.c_str());
#endif
    if (address == nullptr) {
        std::printf("missing export %s\n", name.c_str());
        std::exit(1);
    }
    Function f;
    // The address is carried over byte by byte, since the loader's pointer type need not convert
    // directly to a function pointer. That works only when both have the same size.
    static_assert(sizeof f == sizeof address);
    std::memcpy(&f, &address, sizeof f);
    return f;
}

// ---- The entry points ----------------------------------------------------------

using InitVantor = void(JNICALL*)(JNIEnv*, jclass);
using GetNumberOfChoice = jint(JNICALL*)(JNIEnv*, jobject);
using GetHMfromSPG = jstring(JNICALL*)(JNIEnv*, jobject);
using GetSPGfromHM = jint(JNICALL*)(JNIEnv*, jobject, jstring);
using GetLatticeType = jint(JNICALL*)(JNIEnv*, jobject, jint);
using CurrentMakeLattice = void(JNICALL*)(JNIEnv*, jobject, jdoubleArray, jobjectArray, jdoubleArray);
using ReadCif = void(JNICALL*)(JNIEnv*, jclass, jstring, jintArray, jintArray, jintArray, jdoubleArray,
                               jdoubleArray, jobjectArray, jdoubleArray);
using LegacyMakeLattice = void(JNICALL*)(JNIEnv*, jclass, jint, jint, jintArray, jobject, jobjectArray,
                                         jdoubleArray, jdoubleArray);

// Every entry point of an edition, bound.
struct CurrentEntries {
    // These pointers are valid only while the library stays loaded. The second parameter is a
    // class for static methods and the object itself for the others.
    InitVantor initVantor;
    GetNumberOfChoice getNumberOfChoice;
    GetHMfromSPG getHMfromSPG;
    GetSPGfromHM getSPGfromHM;
    GetLatticeType getLatticeType;
    CurrentMakeLattice makeLatticeC;
};

inline CurrentEntries bindCurrent(void* library) {
    // The order must be that of the struct's members. bind ends the program on a missing name, so
    // no pointer in the result is null.
    return {bind<InitVantor>(library, "initVantor"), bind<GetNumberOfChoice>(library, "getNumberOfChoice"),
            bind<GetHMfromSPG>(library, "getHMfromSPG"), bind<GetSPGfromHM>(library, "getSPGfromHM"),
            bind<GetLatticeType>(library, "getLatticeType"), bind<CurrentMakeLattice>(library, "makeLatticeC")};
}

// Both editions export makeLatticeC under one name but with different parameters. The name lookup
// cannot notice a mix-up, so the edition stated on the command line has to be the library's own.
struct LegacyEntries {
    ReadCif readCIF;
    LegacyMakeLattice makeLatticeC;
};

inline LegacyEntries bindLegacy(void* library) {
    return {bind<ReadCif>(library, "readCIF"), bind<LegacyMakeLattice>(library, "makeLatticeC")};
}

// The class object that static entry points receive.
inline Object* vantorClass() {
    // Built directly, because findClass refuses names outside java/.
    Object* type = make(Object::Class);
    type->text = "jp/nelvaro/vantor/Vantor";
    return type;
}

}  // namespace standin
