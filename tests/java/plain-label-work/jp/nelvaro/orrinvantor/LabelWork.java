package jp.nelvaro.orrinvantor;

/**
 * A label class without its methods, which a test build of the library
 * embeds instead of its own (tests/java/CMakeLists.txt): its set-up fails as
 * that of a class the JVM cannot take would, and that library takes plain
 * JNI calls for every label, so that the whole suite runs again on them.
 */
final class LabelWork {
    private LabelWork() {
    }
}
