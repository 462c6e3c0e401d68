package jp.nelvaro.orrinvantor;

/**
 * A class of the library's LabelWork name without its methods, put on the
 * bootstrap class path of one test JVM and loaded before the first request:
 * the library then finds this class instead of defining its own, and takes
 * plain JNI calls for every label.
 */
final class LabelWork {
    private LabelWork() {
    }
}
