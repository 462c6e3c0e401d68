// Checks of what Java passes in, each before anything is written, so that a
// refused request changes nothing. Lengths are compared by division, so that
// no product of untrusted values can overflow.
#pragma once

#include <jni.h>

#include <cmath>

#include "jni/exceptions.h"
#include "lattice/lattice.h"
#include "symmetry/atoms.h"

namespace vantor {

inline constexpr jsize kCellValues = 3;  // a, b, c or alpha, beta, gamma
inline constexpr jsize kCoordsPerAtom = 3;

inline bool requireNonNull(JNIEnv* env, jobject value, const char* what) {
    if (value == nullptr) {
        throwJavaf(env, kNullPointer, "%s is null", what);
        return false;
    }
    return true;
}

// Two arguments that are not the same array, where one of them is written:
// the writes to one would otherwise change what is read from, or written to,
// the other.
inline bool requireDistinct(JNIEnv* env, jobject first, jobject second, const char* firstWhat,
                            const char* secondWhat) {
    if (env->IsSameObject(first, second)) {
        throwJavaf(env, kIllegalArgument, "%s and %s are the same array", firstWhat, secondWhat);
        return false;
    }
    return true;
}

// At least `needed` elements.
inline bool requireLength(JNIEnv* env, jarray array, jsize needed, const char* what) {
    const jsize length = env->GetArrayLength(array);
    if (length < needed) {
        throwJavaf(env, kIllegalArgument, "%s holds %d elements, at least %d needed", what,
                   static_cast<int>(length), static_cast<int>(needed));
        return false;
    }
    return true;
}

// Room for `atoms` atoms of `width` elements each in an array of `length`.
inline bool requireAtomRoom(JNIEnv* env, jsize length, int atoms, jsize width, const char* what) {
    if (atoms > length / width) {
        throwJavaf(env, kIllegalArgument, "%s holds %d elements, too few for %d atoms", what,
                   static_cast<int>(length), atoms);
        return false;
    }
    return true;
}

inline bool requireAtomCapacity(JNIEnv* env, int atoms, const char* what) {
    if (atoms > kAtomCapacity) {
        throwJavaf(env, kIllegalArgument, "%s %d exceeds the capacity of %d atoms", what, atoms, kAtomCapacity);
        return false;
    }
    return true;
}

// A length that is not finite or not positive has no cell, and would make the
// duplicate tolerance mean nothing.
inline bool requireCellLengths(JNIEnv* env, const double* lengths) {
    for (int axis = 0; axis < kCellValues; ++axis) {
        if (!(std::isfinite(lengths[axis]) && lengths[axis] > 0.0)) {
            throwJavaf(env, kIllegalArgument, "cell length %c is %s, not a positive finite number", "abc"[axis],
                       javaDouble(lengths[axis]).text);
            return false;
        }
    }
    return true;
}

// A coordinate that is not finite has no place in the cell, and one beyond
// kLargestCoordinate would have images that are not; `first` is the number of
// the atom at values[0].
inline bool requireFiniteCoordinates(JNIEnv* env, const double* values, int atoms, int first) {
    for (int i = 0; i < kCoordsPerAtom * atoms; ++i) {
        if (!(std::fabs(values[i]) <= kLargestCoordinate)) {
            const char* format = std::isfinite(values[i])
                                     ? "coordinate %c of atom %d is %s, too large for its images to be finite"
                                     : "coordinate %c of atom %d is %s, not a finite number";
            throwJavaf(env, kIllegalArgument, format, "xyz"[i % 3], first + i / 3, javaDouble(values[i]).text);
            return false;
        }
    }
    return true;
}

}  // namespace vantor
