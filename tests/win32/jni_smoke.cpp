// Loads a built OrrinVantor library by path, binds its entry points by their
// exported names, and calls them through the stand-in JVM of
// tests/jni_standin. The same program built for Linux and for 32-bit Windows
// must print the same lines for the .so and the .dll of one edition: the DLL
// is then not only linked but loads, binds undecorated __stdcall names,
// marshals and expands as the Linux library does.
//
//   usage: jni_smoke <library> <current|legacy>
#include <jni.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "standin_jvm.h"

namespace {

using namespace standin;

bool refusalChangedArrays = false;
bool framesLeftOpen = false;

// ---- Requests and what they left ----------------------------------------------

struct Atom {
    std::string label;
    double x, y, z;
};
struct Request {
    int spaceGroup, choice;
    std::vector<Atom> atoms;
    int countOverride = -1;  // a count other than the number of atoms
    double cellA = 5.64;
};

// 700 atoms in P-1: 200 general ones of two images each, then 500 on
// inversion centres: more than the coordinates that fit the native window,
// and a result (900) that is counted before it is written.
Request manyAtoms() {
    Request r{2, 1, {}};
    for (int i = 0; i < 700; ++i) {
        const double x = i < 200 ? 0.013 + 0.0047 * i : 0.5 * (i % 2);
        r.atoms.push_back({"M" + std::to_string(i), x, i < 200 ? 0.21 : 0.5 * (i % 3 == 0), i < 200 ? 0.37 : 0.0});
    }
    return r;
}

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
    {225, 1, {{"G", 0.11, 0.23, 0.37}, {"H", 0.5, 0.5, 0.5}}},
    {2, 1, {{"A", 0.1, 0.2, 0.3}, {"B", 0.1, 0.2, std::nan("")}}},
    {2, 1, {{"A", 0.1, 0.2, 0.3}}, -1, -1.0},
    manyAtoms(),
};
constexpr int kSlots = 1000;  // array lengths: ample for every request above

std::string bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    char text[20];
    // Two halves: msvcrt's printf and glibc's agree on unsigned long.
    std::snprintf(text, sizeof text, "%08lx%08lx", static_cast<unsigned long>(u >> 32),
                  static_cast<unsigned long>(u & 0xffffffffU));
    return text;
}

// Also notes a local frame that a call left pushed.
void report(const char* what) {
    std::printf("%s: %s\n", what, pending().empty() ? "no exception" : pending().c_str());
    if (openFrames() != 0) {
        std::printf("  %d local frames left open\n", openFrames());
        framesLeftOpen = true;
        openFrames() = 0;
    }
}

struct Arrays {
    Object* cell;
    Object* labels;
    Object* coords;
};

Arrays arraysFor(const Request& r) {
    Arrays a{make(Object::DoubleArray), make(Object::ObjectArray), make(Object::DoubleArray)};
    a.cell->doubles = {r.cellA, 6.1, 7.2};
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

// Every NaN alike.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// A refused request must leave the arrays as they were; a served one prints
// every atom it left.
void printResult(int count, const Arrays& a, const Arrays& before) {
    std::printf("  count %d\n", count);
    if (!pending().empty()) {
        const bool same = sameBits(a.cell->doubles, before.cell->doubles) &&
                          a.labels->objects == before.labels->objects &&
                          sameBits(a.coords->doubles, before.coords->doubles);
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
    const auto [initVantor, getNumberOfChoice, getHMfromSPG, getSPGfromHM, getLatticeType, makeLatticeC] =
        bindCurrent(library);
    Object* type = vantorClass();
    Object* self = make(Object::Instance);
    initVantor(env, handle<jclass>(type));
    report("initVantor");
    pending().clear();

    for (int spaceGroup : {1, 7, 146, 166, 227, 230}) {
        self->fields[kSPG] = spaceGroup;
        std::printf("getNumberOfChoice %d = %d\n", spaceGroup, getNumberOfChoice(env, handle<jobject>(self)));
        report("getNumberOfChoice");
        pending().clear();
    }
    std::printf("getHMfromSPG is %s\n", getHMfromSPG(env, handle<jobject>(self)) ? "not null" : "null");
    std::printf("getSPGfromHM = %d\n", getSPGfromHM(env, handle<jobject>(self), newStringUTF(env, "P 1")));
    std::printf("getLatticeType = %d\n", getLatticeType(env, handle<jobject>(self), 5));
    report("placeholders");
    pending().clear();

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
        pending().clear();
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
    const auto [readCIF, makeLatticeC] = bindLegacy(library);
    Object* type = vantorClass();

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
        pending().clear();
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
        pending().clear();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string edition;
    void* library = openFromArguments(argc, argv, "jni_smoke", &edition);
    JNIEnv* env = environment();
    const int status = edition == "current" ? runCurrent(library, env) : runLegacy(library, env);
    std::fflush(stdout);
    return refusalChangedArrays || framesLeftOpen ? 1 : status;
}
