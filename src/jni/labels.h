// The labels of a lattice request. The result's label elements are the
// caller's own String objects: the images of input atom i get the object
// that labels[i] held, so no string is made and a request that fails leaves
// every element as it was. Requests of kLabelWorkFromAtoms atoms or more do
// the work in the JVM, in two calls of the library's LabelWork class; smaller
// ones, and every request when that class is missing, take plain JNI calls.
// A call into Java that fails stays failed, with its exception pending for
// the caller, unless it failed to enter (StackOverflowError) before it
// stored anything: only then is the same work done again on the plain route.
#pragma once

#include <jni.h>

#include <cstdint>

#include "symmetry/atoms.h"

namespace vantor {

// Measured: a request of 3 atoms of 2 images each costs the same on both
// routes (about 290 ns here), one of 4 is 13 % cheaper with LabelWork, one of
// 16 more than half; a request of 1 atom is 40 % dearer with it.
inline constexpr int kLabelWorkFromAtoms = 4;
// On the plain route, an atom with this many images or more gets one call of
// Arrays.fill instead of a store per image. Measured per atom: 40 ns dearer
// with 2 images, 20 ns with 4, 17 ns cheaper with 8, 90 ns with 16.
inline constexpr int kArraysFillFromImages = 8;

// The local references that a request's label work holds at most, for the
// local frame of the request.
constexpr int labelReferences(int atoms) { return 2 * atoms + 4; }

// readCIF's labels are made in the JVM, from one array of all their bytes in
// one call of LabelWork, from this many labels on; fewer take one
// NewStringUTF and one SetObjectArrayElement each. Measured, readCIF of a P1
// file of n labels, the JVM's route against the plain one: 1.02 for 1 label,
// 0.99 for 2 and 3, 0.94 for 8, 0.77 for 64, 0.69 for 256.
inline constexpr int kReadLabelWorkFromAtoms = 3;

// The local references that storeReadLabels holds at most.
constexpr int readLabelReferences(int atoms) { return atoms + 4; }

struct LabelWorkClass;

struct LabelRoute {
    const LabelWorkClass* work;  // null on the plain route
    jbyteArray kept;             // LabelWork's array for the image counts and place's mark
};

// Checks labels[0..atoms) of an array that holds them: present, and at most 8
// bytes of modified UTF-8 each. false with NullPointerException or
// IllegalArgumentException pending, naming the first label that is not, or
// with the exception that LabelWork's check threw. Writes nothing; needs a
// local frame with room for labelReferences(atoms).
bool checkLabels(JNIEnv* env, jobjectArray labels, int atoms, LabelRoute* route);

// Stores each input atom's label into the elements of its images: atom a has
// kept[a] images, right after those of atom a - 1; `total` is their sum. The
// array has been checked to hold them. false, with the exception pending,
// only when a call into Java was stopped by one (Thread.stop, a debugger)
// after it had begun: the labels are then partly placed.
bool placeLabels(JNIEnv* env, jobjectArray labels, int atoms, const std::uint8_t* kept, int total,
                 const LabelRoute& route);

// readCIF's labels: a new String for each of texts[0..atoms) (valid
// modified UTF-8, as sanitizeLabel makes it), stored into labels[0..atoms),
// an array that holds them. Every String is made before the first store:
// false with the exception pending (OutOfMemoryError, or one thrown into
// the thread) and, but for one thrown into the thread while the JVM stores,
// nothing stored. The texts may be overwritten. Needs a local frame with
// room for readLabelReferences(atoms).
bool storeReadLabels(JNIEnv* env, jobjectArray labels, LabelSlot* texts, int atoms);

}  // namespace vantor
