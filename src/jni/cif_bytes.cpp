// The whole-file read of jni/cif_bytes.h.
#include "jni/cif_bytes.h"

#include <cstddef>

namespace vantor {
namespace {

struct JavaBytes {
    JNIEnv* env;
    jbyteArray array;
    jsize length;
    jsize at;
};

long readJavaBytes(void* context, char* into, std::size_t room) {
    auto* b = static_cast<JavaBytes*>(context);
    const jsize left = b->length - b->at;
    const jsize n = room < static_cast<std::size_t>(left) ? static_cast<jsize>(room) : left;
    b->env->GetByteArrayRegion(b->array, b->at, n, reinterpret_cast<jbyte*>(into));
    b->at += n;
    return n;
}

bool rewindJavaBytes(void* context) {
    static_cast<JavaBytes*>(context)->at = 0;
    return true;
}

constexpr jsize kNoArray = -2;  // the array could not be pinned
constexpr jsize kReadFailed = -1;

// The file into the array (its length: one byte more than the file had when
// opened, so that a file that has grown fills it); the bytes read, the
// array's length when it is full, kReadFailed or kNoArray.
jsize readWhole(JNIEnv* env, CifFile file, jbyteArray array, jsize length) {
    void* bytes = env->GetPrimitiveArrayCritical(array, nullptr);
    if (bytes == nullptr) {
        return kNoArray;
    }
    // No JNI call until the release: only the reads, which wait for no Java
    // thread.
    jsize filled = 0;
    bool failed = false;
    while (filled < length) {
        const long n =
            readCifBytes(file, static_cast<char*>(bytes) + filled, static_cast<std::size_t>(length - filled));
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        filled += static_cast<jsize>(n);
    }
    env->ReleasePrimitiveArrayCritical(array, bytes, 0);
    return failed ? kReadFailed : filled;
}

}  // namespace

CifFailure readCifBytesOf(JNIEnv* env, CifFile file, CifStructure* out, LabelSlot* labels, double* positions) {
    if (file.size <= static_cast<std::int64_t>(kReadBufferBytes) || file.size >= kWholeReadBytes) {
        return readCifFile(file, out, labels, positions);
    }
    const auto length = static_cast<jsize>(file.size + 1);
    jbyteArray array = env->NewByteArray(length);
    if (array == nullptr) {
        env->ExceptionClear();  // OutOfMemoryError: the blocks need no array
        return readCifFile(file, out, labels, positions);
    }
    const jsize read = readWhole(env, file, array, length);
    if (read == kNoArray) {
        env->ExceptionClear();  // the pin's OutOfMemoryError: the blocks need no array
    }
    CifFailure failure;
    if (read == kReadFailed) {
        failure = CifFailure::kReadError;
    } else if (read == kNoArray || read == length) {
        // No array to read into, or a file grown since it was opened: block
        // by block, from the start.
        failure = rewindCifFile(file) ? readCifFile(file, out, labels, positions) : CifFailure::kReadError;
    } else {
        JavaBytes source{env, array, read, 0};
        failure = readCifStructure(ByteSource{readJavaBytes, rewindJavaBytes, &source}, out, labels, positions);
    }
    env->DeleteLocalRef(array);
    return failure;
}

}  // namespace vantor
