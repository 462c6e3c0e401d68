// Loads a built OrrinVantor library by path, binds its entry points by their
// exported names, and calls them through a small stand-in for the JVM's
// JNIEnv. The same program built for Linux and for 32-bit Windows must print
// the same lines for the .so and the .dll of one edition: the DLL is then not
// only linked but loads, binds undecorated __stdcall names, marshals and
// expands as the Linux library does.
//
//   usage: jni_smoke <library> <current|legacy>
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// ---- The stand-in VM ---------------------------------------------------------

// Every jobject handed to the library points at one of these.
struct Object {
    enum Kind { Class, Instance, IntArray, DoubleArray, ObjectArray, String } kind;
    std::string text;  // class name or string contents
    std::vector<jint> ints;
    std::vector<jdouble> doubles;
    std::vector<Object*> objects;
    jint fields[4] = {};
};

constexpr const char* kFieldNames[] = {"nSPG", "nChoice", "cellSystem", "numAtom"};
constexpr int kSPG = 0, kChoice = 1, kNumAtom = 3;

std::deque<Object> heap;  // never shrinks, so addresses stay valid
std::string pending;      // "class: message" of the pending exception, if any
bool refusalChangedArrays = false;

Object* make(Object::Kind kind) {
    heap.push_back(Object{kind, {}, {}, {}, {}});
    return &heap.back();
}
Object* of(void* handle) { return static_cast<Object*>(handle); }
template <class T>
T handle(Object* o) {
    return reinterpret_cast<T>(o);
}

void raise(const char* type, const std::string& message) {
    if (pending.empty()) {
        pending = std::string(type) + ": " + message;
    }
}
bool outOfRange(jsize start, jsize length, std::size_t size) {
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > size) {
        raise("java/lang/ArrayIndexOutOfBoundsException", "region");
        return true;
    }
    return false;
}

jclass JNICALL findClass(JNIEnv*, const char* name) {
    Object* c = make(Object::Class);
    c->text = name;
    return handle<jclass>(c);
}
jint JNICALL throwNew(JNIEnv*, jclass type, const char* message) {
    raise(of(type)->text.c_str(), message ? message : "");
    return 0;
}
jboolean JNICALL exceptionCheck(JNIEnv*) { return pending.empty() ? JNI_FALSE : JNI_TRUE; }
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}

jfieldID JNICALL getFieldID(JNIEnv*, jclass, const char* name, const char* signature) {
    for (int f = 0; f < 4; ++f) {
        if (std::strcmp(name, kFieldNames[f]) == 0 && std::strcmp(signature, "I") == 0) {
            return reinterpret_cast<jfieldID>(static_cast<std::intptr_t>(f + 1));
        }
    }
    raise("java/lang/NoSuchFieldError", name);
    return nullptr;
}
int fieldIndex(jfieldID id) { return static_cast<int>(reinterpret_cast<std::intptr_t>(id)) - 1; }
jint JNICALL getIntField(JNIEnv*, jobject self, jfieldID id) { return of(self)->fields[fieldIndex(id)]; }
void JNICALL setIntField(JNIEnv*, jobject self, jfieldID id, jint value) { of(self)->fields[fieldIndex(id)] = value; }

jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    const Object* a = of(array);
    switch (a->kind) {
        case Object::IntArray: return static_cast<jsize>(a->ints.size());
        case Object::DoubleArray: return static_cast<jsize>(a->doubles.size());
        default: return static_cast<jsize>(a->objects.size());
    }
}
void JNICALL getDoubleArrayRegion(JNIEnv*, jdoubleArray array, jsize start, jsize length, jdouble* out) {
    Object* a = of(array);
    if (!outOfRange(start, length, a->doubles.size())) {
        std::copy_n(a->doubles.begin() + start, length, out);
    }
}
void JNICALL setDoubleArrayRegion(JNIEnv*, jdoubleArray array, jsize start, jsize length, const jdouble* in) {
    Object* a = of(array);
    if (!outOfRange(start, length, a->doubles.size())) {
        std::copy_n(in, length, a->doubles.begin() + start);
    }
}
jint* JNICALL getIntArrayElements(JNIEnv*, jintArray array, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    return of(array)->ints.data();
}
void JNICALL releaseIntArrayElements(JNIEnv*, jintArray, jint*, jint) {}
jobject JNICALL getObjectArrayElement(JNIEnv*, jobjectArray array, jsize index) {
    Object* a = of(array);
    if (outOfRange(index, 1, a->objects.size())) {
        return nullptr;
    }
    return handle<jobject>(a->objects[static_cast<std::size_t>(index)]);
}
void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray array, jsize index, jobject value) {
    Object* a = of(array);
    if (!outOfRange(index, 1, a->objects.size())) {
        a->objects[static_cast<std::size_t>(index)] = of(value);
    }
}
const char* JNICALL getStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    return of(s)->text.c_str();
}
void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}
// Stand-in strings hold their modified UTF-8; each character (UTF-16 unit)
// starts with a byte that is not a continuation byte.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
jsize JNICALL getStringLength(JNIEnv*, jstring s) {
    jsize n = 0;
    for (char c : of(s)->text) {
        n += startsCharacter(c) ? 1 : 0;
    }
    return n;
}
jsize JNICALL getStringUTFLength(JNIEnv*, jstring s) { return static_cast<jsize>(of(s)->text.size()); }
// Byte offset of character `index` (the text's size past the last one).
std::size_t byteOfCharacter(const std::string& text, jsize index) {
    jsize seen = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        if (startsCharacter(text[byte]) && seen++ == index) {
            return byte;
        }
    }
    return text.size();
}
void JNICALL getStringUTFRegion(JNIEnv*, jstring s, jsize start, jsize length, char* buffer) {
    const std::string& text = of(s)->text;
    const std::size_t begin = byteOfCharacter(text, start);
    const std::size_t end = byteOfCharacter(text, start + length);
    text.copy(buffer, end - begin, begin);
    buffer[end - begin] = '\0';
}
// The UTF-16 units of a stand-in string, decoded from its modified UTF-8.
std::u16string unitsOf(const std::string& text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : 2;
        unsigned unit = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            unit = (unit << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        units.push_back(static_cast<char16_t>(unit));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}
void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize length, jchar* buffer) {
    const std::u16string units = unitsOf(of(s)->text);
    if (!outOfRange(start, length, units.size())) {
        std::copy_n(units.begin() + start, length, buffer);
    }
}
jstring JNICALL newStringUTF(JNIEnv*, const char* text) {
    Object* s = make(Object::String);
    s->text = text;
    return handle<jstring>(s);
}

JNINativeInterface_ makeTable() {
    JNINativeInterface_ t{};
    t.FindClass = findClass;
    t.ThrowNew = throwNew;
    t.ExceptionCheck = exceptionCheck;
    t.DeleteLocalRef = deleteLocalRef;
    t.GetFieldID = getFieldID;
    t.GetIntField = getIntField;
    t.SetIntField = setIntField;
    t.GetArrayLength = getArrayLength;
    t.GetDoubleArrayRegion = getDoubleArrayRegion;
    t.SetDoubleArrayRegion = setDoubleArrayRegion;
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

// ---- Loading -----------------------------------------------------------------

void* openLibrary(const char* path) {
#ifdef _WIN32
    return reinterpret_cast<void*>(LoadLibraryA(path));
#else
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}

template <class Function>
Function bind(void* library, const char* method) {
    const std::string name = std::string("Java_jp_nelvaro_vantor_Vantor_") + method;
#ifdef _WIN32
    FARPROC address = GetProcAddress(reinterpret_cast<HMODULE>(library), name.c_str());
#else
    void* address = dlsym(library, name.c_str());
#endif
    if (address == nullptr) {
        std::printf("missing export %s\n", name.c_str());
        std::exit(1);
    }
    Function f;
    static_assert(sizeof f == sizeof address);
    std::memcpy(&f, &address, sizeof f);
    return f;
}

// ---- Requests and what they left ----------------------------------------------

struct Atom {
    const char* label;
    double x, y, z;
};
struct Request {
    int spaceGroup, choice;
    std::vector<Atom> atoms;
    int countOverride = -1;  // a count other than the number of atoms
};

const std::vector<Request> kRequests = {
    {225, 1, {{"Na", 0, 0, 0}, {"Cl", 0.5, 0.5, 0.5}}},
    {14, 1, {{"G1", 0.1234, 0.3456, 0.7891}}},
    {166, 1, {{"R1", 0.1, 0.2, 0.3}}},
    {227, 1, {{"Si", 0.125, 0.125, 0.125}, {"O", 0.0, 0.0, 0.0}}},
    {227, 2, {{"Si", 0.125, 0.125, 0.125}, {"O", 0.0, 0.0, 0.0}}},
    {194, 1, {{"S1", 1.0 / 3.0, 2.0 / 3.0, 0.25}, {"LongName", 0.9999999, -0.25, 1.25}}},
    {221, 1, {{"Label9999", 0.1, 0.2, 0.3}}},
    {1, 1, {{"A", 0.1, 0.2, 0.3}}, 1001},
    {1, 1, {{"A", 0.1, 0.2, 0.3}}, 5},
};
constexpr int kSlots = 400;  // array lengths: ample for every request above

std::string bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    char text[20];
    // Two halves: msvcrt's printf and glibc's agree on unsigned long.
    std::snprintf(text, sizeof text, "%08lx%08lx", static_cast<unsigned long>(u >> 32),
                  static_cast<unsigned long>(u & 0xffffffffU));
    return text;
}

void report(const char* what) { std::printf("%s: %s\n", what, pending.empty() ? "no exception" : pending.c_str()); }

struct Arrays {
    Object* cell;
    Object* labels;
    Object* coords;
};

Arrays arraysFor(const Request& r) {
    Arrays a{make(Object::DoubleArray), make(Object::ObjectArray), make(Object::DoubleArray)};
    a.cell->doubles = {5.64, 6.1, 7.2};
    a.labels->objects.assign(kSlots, nullptr);
    a.coords->doubles.assign(3 * kSlots, -7.0);
    for (std::size_t i = 0; i < r.atoms.size(); ++i) {
        Object* s = make(Object::String);
        s->text = r.atoms[i].label;
        a.labels->objects[i] = s;
        a.coords->doubles[3 * i] = r.atoms[i].x;
        a.coords->doubles[3 * i + 1] = r.atoms[i].y;
        a.coords->doubles[3 * i + 2] = r.atoms[i].z;
    }
    // Requests that must be refused get arrays that are too short.
    if (r.countOverride > 0) {
        a.coords->doubles.resize(3 * r.atoms.size());
    }
    return a;
}

Arrays snapshot(const Arrays& a) {
    Arrays copy{make(Object::DoubleArray), make(Object::ObjectArray), make(Object::DoubleArray)};
    *copy.cell = *a.cell;
    *copy.labels = *a.labels;
    *copy.coords = *a.coords;
    return copy;
}

// A refused request must leave the arrays as they were; a served one prints
// every atom it left.
void printResult(int count, const Arrays& a, const Arrays& before) {
    std::printf("  count %d\n", count);
    if (!pending.empty()) {
        const bool same = a.cell->doubles == before.cell->doubles && a.labels->objects == before.labels->objects &&
                          a.coords->doubles == before.coords->doubles;
        std::printf("  arrays %s\n", same ? "unchanged" : "CHANGED");
        refusalChangedArrays = refusalChangedArrays || !same;
        return;
    }
    for (int i = 0; i < count && i < kSlots; ++i) {
        const Object* label = a.labels->objects[static_cast<std::size_t>(i)];
        std::printf("  %s", label ? label->text.c_str() : "(null)");
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = static_cast<std::size_t>(3 * i + k);
            std::printf(" %s", at < a.coords->doubles.size() ? bits(a.coords->doubles[at]).c_str() : "-");
        }
        std::printf("\n");
    }
}

int runCurrent(void* library, JNIEnv* env) {
    using Init = void(JNICALL*)(JNIEnv*, jclass);
    using Choices = jint(JNICALL*)(JNIEnv*, jobject);
    using Name = jstring(JNICALL*)(JNIEnv*, jobject);
    using Number = jint(JNICALL*)(JNIEnv*, jobject, jstring);
    using Type = jint(JNICALL*)(JNIEnv*, jobject, jint);
    using Lattice = void(JNICALL*)(JNIEnv*, jobject, jdoubleArray, jobjectArray, jdoubleArray);
    const auto initVantor = bind<Init>(library, "initVantor");
    const auto getNumberOfChoice = bind<Choices>(library, "getNumberOfChoice");
    const auto getHMfromSPG = bind<Name>(library, "getHMfromSPG");
    const auto getSPGfromHM = bind<Number>(library, "getSPGfromHM");
    const auto getLatticeType = bind<Type>(library, "getLatticeType");
    const auto makeLatticeC = bind<Lattice>(library, "makeLatticeC");

    Object* type = make(Object::Class);
    type->text = "jp/nelvaro/vantor/Vantor";
    Object* self = make(Object::Instance);
    initVantor(env, handle<jclass>(type));
    report("initVantor");
    pending.clear();

    for (int spaceGroup : {1, 7, 146, 166, 227, 230}) {
        self->fields[kSPG] = spaceGroup;
        std::printf("getNumberOfChoice %d = %d\n", spaceGroup, getNumberOfChoice(env, handle<jobject>(self)));
        report("getNumberOfChoice");
        pending.clear();
    }
    std::printf("getHMfromSPG is %s\n", getHMfromSPG(env, handle<jobject>(self)) ? "not null" : "null");
    std::printf("getSPGfromHM = %d\n", getSPGfromHM(env, handle<jobject>(self), newStringUTF(env, "P 1")));
    std::printf("getLatticeType = %d\n", getLatticeType(env, handle<jobject>(self), 5));
    report("placeholders");
    pending.clear();

    for (const Request& r : kRequests) {
        const Arrays a = arraysFor(r);
        const Arrays before = snapshot(a);
        self->fields[kSPG] = r.spaceGroup;
        self->fields[kChoice] = r.choice;
        self->fields[kNumAtom] = r.countOverride > 0 ? r.countOverride : static_cast<int>(r.atoms.size());
        std::printf("makeLatticeC %d/%d with %d\n", r.spaceGroup, r.choice, self->fields[kNumAtom]);
        makeLatticeC(env, handle<jobject>(self), handle<jdoubleArray>(a.cell), handle<jobjectArray>(a.labels),
                     handle<jdoubleArray>(a.coords));
        report("makeLatticeC");
        printResult(self->fields[kNumAtom], a, before);
        pending.clear();
    }
    return 0;
}

// ---- Files for readCIF ------------------------------------------------------------

// Two blocks with CR LF line ends; the first with atom sites is read.
constexpr const char* kTwoBlocks =
    "data_global\r\n_cell_length_a 99\r\ndata_rutile\r\n_symmetry_Int_Tables_number 136\r\n"
    "_cell_length_a 4.594\r\n_cell_length_b 4.594\r\n_cell_length_c 2.959\r\n"
    "loop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\r\n"
    "Ti1 0 0 0 'O 1' 0.3053 0.3053 0\r\ndata_other\r\nloop_\r\n_atom_site_label\r\n_atom_site_fract_x\r\n"
    "_atom_site_fract_y\r\n_atom_site_fract_z\r\nX 0.1 0.1 0.1\r\n";

// What Java hands out for a String: modified UTF-8 of its UTF-16 units.
std::string modifiedUtf8(const std::u16string& units) {
    std::string out;
    for (char16_t u : units) {
        if (u != 0 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

#ifdef _WIN32
const std::u16string kDevice = u"NUL";

std::u16string tempFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    return std::u16string(folder, folder + n);
}

std::FILE* openFile(const std::u16string& path, const wchar_t* mode) {
    const std::wstring wide(path.begin(), path.end());
    return _wfopen(wide.c_str(), mode);
}

void removeTempFile(const std::u16string& name) {
    const std::u16string path = tempFolder() + name;
    _wremove(std::wstring(path.begin(), path.end()).c_str());
}
#else
const std::u16string kDevice = u"/dev/null";

std::u16string tempFolder() {
    return u"/tmp/";
}

// Standard UTF-8, as the file system spells the name.
std::string utf8(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::FILE* openFile(const std::u16string& path, const wchar_t* mode) {
    return std::fopen(utf8(path).c_str(), mode[0] == L'w' ? "wb" : "rb");
}

void removeTempFile(const std::u16string& name) {
    std::remove(utf8(tempFolder() + name).c_str());
}
#endif

bool writeTempFile(const std::u16string& name, const char* text) {
    std::FILE* f = openFile(tempFolder() + name, L"wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fputs(text, f) >= 0;
    return std::fclose(f) == 0 && ok;
}

int runLegacy(void* library, JNIEnv* env) {
    using Read = void(JNICALL*)(JNIEnv*, jclass, jstring, jintArray, jintArray, jintArray, jdoubleArray,
                                jdoubleArray, jobjectArray, jdoubleArray);
    using Lattice = void(JNICALL*)(JNIEnv*, jclass, jint, jint, jintArray, jobject, jobjectArray, jdoubleArray,
                                   jdoubleArray);
    const auto readCIF = bind<Read>(library, "readCIF");
    const auto makeLatticeC = bind<Lattice>(library, "makeLatticeC");
    Object* type = make(Object::Class);
    type->text = "jp/nelvaro/vantor/Vantor";

    // Files the program writes itself, under a name beyond ASCII (one
    // character beyond U+FFFF), a file that is not there, a device, and a
    // path with a lone surrogate.
    const std::u16string name = u"vantor_smoke_\u00e9\u20ac\U0001D11E.cif";
    const bool written = writeTempFile(name, kTwoBlocks);
    std::printf("fixture %s\n", written ? "written" : "NOT WRITTEN");
    const std::u16string paths[] = {tempFolder() + name, u"no-such-dir/no-such-file.cif", kDevice,
                                    tempFolder() + u"vantor_smoke_\xD834.cif"};
    const char* const what[] = {"a file named beyond ASCII", "a missing file", "a device", "a lone surrogate"};
    for (int k = 0; k < 4; ++k) {
        const std::u16string& path = paths[k];
        Object* ints[3] = {make(Object::IntArray), make(Object::IntArray), make(Object::IntArray)};
        for (Object* i : ints) {
            i->ints = {-9};
        }
        const Arrays a = arraysFor(Request{1, 1, {}});
        Object* angles = make(Object::DoubleArray);
        angles->doubles = {0, 0, 0};
        Object* text = make(Object::String);
        text->text = modifiedUtf8(path);
        readCIF(env, handle<jclass>(type), handle<jstring>(text), handle<jintArray>(ints[0]),
                handle<jintArray>(ints[1]), handle<jintArray>(ints[2]), handle<jdoubleArray>(a.cell),
                handle<jdoubleArray>(angles), handle<jobjectArray>(a.labels), handle<jdoubleArray>(a.coords));
        std::printf("readCIF of %s\n", what[k]);
        report("readCIF");
        pending.clear();
        std::printf("  space group %d, setting %d, a %s\n", ints[1]->ints[0], ints[2]->ints[0],
                    bits(a.cell->doubles[0]).c_str());
        printResult(ints[0]->ints[0], a, a);
    }
    removeTempFile(name);

    for (const Request& r : kRequests) {
        const Arrays a = arraysFor(r);
        const Arrays before = snapshot(a);
        Object* count = make(Object::IntArray);
        count->ints = {r.countOverride > 0 ? r.countOverride : static_cast<int>(r.atoms.size())};
        std::printf("makeLatticeC %d/%d with %d\n", r.spaceGroup, r.choice, count->ints[0]);
        makeLatticeC(env, handle<jclass>(type), r.spaceGroup, r.choice, handle<jintArray>(count), nullptr,
                     handle<jobjectArray>(a.labels), handle<jdoubleArray>(a.cell), handle<jdoubleArray>(a.coords));
        report("makeLatticeC");
        printResult(count->ints[0], a, before);
        pending.clear();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jni_smoke <library> <current|legacy>\n");
        return 2;
    }
    void* library = openLibrary(argv[1]);
    if (library == nullptr) {
        std::printf("cannot load %s\n", argv[1]);
        return 1;
    }
    static const JNINativeInterface_ table = makeTable();
    JNIEnv_ envObject{};
    envObject.functions = &table;
    JNIEnv* env = &envObject;
    const std::string edition = argv[2];
    int status = 2;
    if (edition == "current") {
        status = runCurrent(library, env);
    } else if (edition == "legacy") {
        status = runLegacy(library, env);
    }
    std::fflush(stdout);
    return refusalChangedArrays ? 1 : status;
}
