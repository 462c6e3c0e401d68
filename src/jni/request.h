// The lattice request that both editions make once their entry point has
// read the space group, the setting and the atom count.
#pragma once

#include <jni.h>

namespace vantor {

// Expands the `atoms` atoms of labels/coords (a count of 0 or less is none;
// the arrays are not null, the cell array holds 3 elements, and atoms is
// checked against the capacity) into the unit cell, in place. Answers true
// with the new count in *result, which the entry point then stores, last.
// Answers false with an exception pending for a refusal, or without one
// after the catalogue's message for a group or setting it does not hold;
// either way nothing has been written. (An exception thrown into the thread
// while the library's Java code runs, by Thread.stop or a debugger, is left
// pending with the coordinates and labels partly written and the count not:
// jni/labels.h.)
bool expandRequest(JNIEnv* env, int spaceGroup, int choice, int atoms, jdoubleArray cell, jobjectArray labels,
                   jdoubleArray coords, int* result);

}  // namespace vantor
