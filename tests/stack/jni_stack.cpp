// Measures the native stack that each entry point of a built OrrinVantor
// library uses, through the stand-in JVM of tests/jni_standin: the stack below
// the caller is painted, the entry point runs, and the deepest byte it
// changed is found. Each entry point runs the requests that reach its deepest
// paths (the largest requests, refusals with their messages, catalogue
// failures with theirs, a CIF file with every atom it may hold); what the
// stand-in's own functions use is counted too, so the figures are upper
// bounds of the library's own. A JVM grants a native method about 80 KB past
// the point where it throws StackOverflowError; the library keeps to 40 KiB.
//
//   usage: jni_stack <library> <current|legacy>
// Prints one line per request and per entry point; exits 1 when an entry
// point uses more than 40 KiB.
#include <jni.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "standin_jvm.h"

#if defined(__GNUC__)
#define VANTOR_NOINLINE __attribute__((noinline))
#else
#define VANTOR_NOINLINE
#endif

namespace {

using namespace standin;

constexpr std::size_t kLimitBytes = 40 * 1024;
constexpr std::size_t kPaintBytes = 192 * 1024;
constexpr unsigned char kPaint = 0xA5;

// ---- Painting the stack ----------------------------------------------------

// Paints kPaintBytes below the caller's frame; *low is their lowest address.
VANTOR_NOINLINE void paintBelow(std::uintptr_t* low) {
    volatile unsigned char area[kPaintBytes];
    for (std::size_t i = 0; i < kPaintBytes; ++i) {
        area[i] = kPaint;
    }
    *low = reinterpret_cast<std::uintptr_t>(&area[0]);
}

// Bytes from `low` up to the first one that is no longer paint.
VANTOR_NOINLINE std::size_t untouchedFrom(std::uintptr_t low) {
    const auto* p = reinterpret_cast<const volatile unsigned char*>(low);
    std::size_t n = 0;
    while (n < kPaintBytes && p[n] == kPaint) {
        ++n;
    }
    return n;
}

// Bytes of stack below this frame that `call` wrote.
VANTOR_NOINLINE std::size_t stackOf(const std::function<void()>& call) {
    volatile char marker = 0;
    std::uintptr_t low = 0;
    paintBelow(&low);
    call();
    const std::uintptr_t deepest = low + untouchedFrom(low);
    return reinterpret_cast<std::uintptr_t>(&marker) - deepest;
}

// ---- Requests ----------------------------------------------------------------

struct Arrays {
    Object* cell;
    Object* labels;
    Object* coords;
};

// `atoms` atoms of `spaceGroup` (a general position, then copies shifted a
// little), labels of 8 bytes, arrays for 1000 atoms.
Arrays request(int atoms, double firstX, double cellA = 9.7) {
    Arrays a{make(Object::DoubleArray), make(Object::ObjectArray), make(Object::DoubleArray)};
    a.cell->doubles = {cellA, 10.3, 11.9};
    a.labels->objects.assign(1000, nullptr);
    a.coords->doubles.assign(3000, 0.0);
    for (int i = 0; i < atoms; ++i) {
        Object* s = make(Object::String);
        char text[16];
        std::snprintf(text, sizeof text, "Lb%06d", i);
        s->text = text;
        a.labels->objects[static_cast<std::size_t>(i)] = s;
        a.coords->doubles[static_cast<std::size_t>(3 * i)] = firstX + 0.00037 * i;
        a.coords->doubles[static_cast<std::size_t>(3 * i + 1)] = 0.23 + 0.00041 * i;
        a.coords->doubles[static_cast<std::size_t>(3 * i + 2)] = 0.37 - 0.00029 * i;
    }
    return a;
}

struct Case {
    std::string name;
    int spaceGroup;
    int choice;
    int atoms;
    Arrays arrays;
};

std::vector<Case> latticeCases() {
    std::vector<Case> cases = {
        {"1000 atoms in P1", 1, 1, 1000, request(1000, 0.01)},
        {"5 general positions in Fm-3m", 225, 1, 5, request(5, 0.11)},
        {"1000 atoms in Fm-3m, over the capacity", 225, 1, 1000, request(1000, 0.11)},
        {"700 atoms in P-1, counted", 2, 1, 700, request(700, 0.01)},
        {"a setting the catalogue lacks", 225, 7, 3, request(3, 0.11)},
        {"a group the catalogue lacks", 231, 1, 3, request(3, 0.11)},
        {"a cell length of -1", 225, 1, 3, request(3, 0.11, -1.0)},
        {"a NaN coordinate", 225, 1, 1000, request(1000, 0.11)},
        {"a label of 9 bytes", 225, 1, 1000, request(1000, 0.11)},
        {"a null label", 225, 1, 1000, request(1000, 0.11)},
        {"5 atoms on mirrors in Fm-3m, on the grid", 225, 1, 5, request(5, 0.11)},
    };
    // 500 of the 700 on inversion centres: 900 atoms, through the window.
    for (std::size_t i = 200; i < 700; ++i) {
        cases[3].arrays.coords->doubles[3 * i] = 0.5 * static_cast<double>(i % 2);
        cases[3].arrays.coords->doubles[3 * i + 1] = 0.0;
        cases[3].arrays.coords->doubles[3 * i + 2] = 0.5;
    }
    cases[7].arrays.coords->doubles[2999] = std::nan("");
    cases[8].arrays.labels->objects[999]->text = "Label9999";
    cases[9].arrays.labels->objects[999] = nullptr;
    // z = 0, where a mirror takes each atom to itself: not a general
    // position, so its images are thinned on the grid.
    for (std::size_t i = 0; i < 5; ++i) {
        cases[10].arrays.coords->doubles[3 * i + 2] = 0.0;
    }
    return cases;
}

// A CIF file with 1000 atom rows and an operation list, written here so that
// the Wine run needs no fixture.
bool writeCif(const char* path, int rows) {
    std::FILE* f = std::fopen(path, "w");
    if (f == nullptr) {
        return false;
    }
    std::fprintf(f, "data_probe\n_cell_length_a 10.5(2)\n_cell_length_b 11.25\n_cell_length_c 12.0\n"
                    "_cell_angle_alpha 90\n_cell_angle_beta 101.5\n_cell_angle_gamma 90\n"
                    "_space_group_IT_number 14\n_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"
                    "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,y+1/2,-z+1/2\n-x,-y,-z\nx,-y+1/2,z+1/2\n"
                    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n");
    for (int i = 0; i < rows; ++i) {
        std::fprintf(f, "C%d C %.5f %.5f %.5f(3) 0.012\n", i, 0.001 * (i % 997), 0.5 - 0.0004 * i, 0.0007 * i);
    }
    return std::fclose(f) == 0;
}

struct Tally {
    std::string entry;
    std::size_t most = 0;
};

void record(Tally& tally, const std::string& what, std::size_t bytes) {
    std::printf("  %-46s %6zu bytes%s\n", what.c_str(), bytes, pending().empty() ? "" : "  (refused)");
    pending().clear();
    openFrames() = 0;
    if (bytes > tally.most) {
        tally.most = bytes;
    }
}

std::vector<Tally> runCurrent(void* library, JNIEnv* env) {
    const CurrentEntries entries = bindCurrent(library);
    Object* type = vantorClass();
    Object* self = make(Object::Instance);
    std::vector<Tally> tallies(6);

    tallies[0].entry = "initVantor";
    record(tallies[0], "initVantor", stackOf([&] { entries.initVantor(env, handle<jclass>(type)); }));
    tallies[1].entry = "getNumberOfChoice";
    for (int group : {227, 0, 231}) {
        self->fields[kSPG] = group;
        record(tallies[1], "group " + std::to_string(group),
               stackOf([&] { entries.getNumberOfChoice(env, handle<jobject>(self)); }));
    }
    tallies[2].entry = "getHMfromSPG";
    record(tallies[2], "getHMfromSPG", stackOf([&] { entries.getHMfromSPG(env, handle<jobject>(self)); }));
    tallies[3].entry = "getSPGfromHM";
    record(tallies[3], "getSPGfromHM", stackOf([&] { entries.getSPGfromHM(env, handle<jobject>(self), nullptr); }));
    tallies[4].entry = "getLatticeType";
    record(tallies[4], "getLatticeType", stackOf([&] { entries.getLatticeType(env, handle<jobject>(self), 1); }));
    tallies[5].entry = "makeLatticeC";
    for (Case& c : latticeCases()) {
        self->fields[kSPG] = c.spaceGroup;
        self->fields[kChoice] = c.choice;
        self->fields[kNumAtom] = c.atoms;
        record(tallies[5], c.name, stackOf([&] {
                   entries.makeLatticeC(env, handle<jobject>(self), handle<jdoubleArray>(c.arrays.cell),
                                handle<jobjectArray>(c.arrays.labels), handle<jdoubleArray>(c.arrays.coords));
               }));
    }
    return tallies;
}

std::vector<Tally> runLegacy(void* library, JNIEnv* env) {
    const LegacyEntries entries = bindLegacy(library);
    Object* type = vantorClass();
    std::vector<Tally> tallies(2);

    tallies[0].entry = "readCIF";
    const char* path = "jni_stack_probe.cif";
    struct File {
        const char* name;
        int rows;  // -1: no file
    };
    for (const File& file : {File{"a file that is not there", -1}, File{"1000 atom rows", 1000},
                             File{"1001 atom rows, too many", 1001}}) {
        if (file.rows >= 0 && !writeCif(path, file.rows)) {
            std::printf("cannot write %s\n", path);
            std::exit(2);
        }
        Object* ints[3] = {make(Object::IntArray), make(Object::IntArray), make(Object::IntArray)};
        for (Object* i : ints) {
            i->ints = {0};
        }
        Object* lengths = make(Object::DoubleArray);
        Object* angles = make(Object::DoubleArray);
        lengths->doubles = {0, 0, 0};
        angles->doubles = {0, 0, 0};
        Arrays a = request(0, 0.0);
        jstring name = newStringUTF(env, file.rows >= 0 ? path : "no-such-dir/no-such-file.cif");
        record(tallies[0], file.name, stackOf([&] {
                   entries.readCIF(env, handle<jclass>(type), name, handle<jintArray>(ints[0]),
                                   handle<jintArray>(ints[1]), handle<jintArray>(ints[2]),
                                   handle<jdoubleArray>(lengths), handle<jdoubleArray>(angles),
                                   handle<jobjectArray>(a.labels), handle<jdoubleArray>(a.coords));
               }));
        std::remove(path);
    }
    tallies[1].entry = "makeLatticeC";
    for (Case& c : latticeCases()) {
        Object* count = make(Object::IntArray);
        count->ints = {c.atoms};
        record(tallies[1], c.name, stackOf([&] {
                   entries.makeLatticeC(env, handle<jclass>(type), c.spaceGroup, c.choice, handle<jintArray>(count),
                                        nullptr, handle<jobjectArray>(c.arrays.labels),
                                        handle<jdoubleArray>(c.arrays.cell), handle<jdoubleArray>(c.arrays.coords));
               }));
    }
    return tallies;
}

}  // namespace

int main(int argc, char** argv) {
    std::string edition;
    void* library = openFromArguments(argc, argv, "jni_stack", &edition);
    std::printf("native stack of %s (%s edition), measured by painting:\n", argv[1], argv[2]);
    const std::vector<Tally> tallies = edition == "current" ? runCurrent(library, environment())
                                                            : runLegacy(library, environment());
    int status = 0;
    for (const Tally& t : tallies) {
        const bool over = t.most > kLimitBytes;
        std::printf("%-18s at most %6zu bytes%s\n", t.entry.c_str(), t.most, over ? "  OVER 40 KiB" : "");
        status = over ? 1 : status;
    }
    std::fflush(stdout);
    return status;
}
