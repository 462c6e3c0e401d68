package jp.nelvaro.orrinvantor;

/**
 * A foreign class of the plain name of the library's label class, put on the
 * bootstrap class path of the main test JVM and loaded, not initialized,
 * before the first request: the library must never touch it. Were it used,
 * every label would read EVIL, a null label would pass, and its initializer
 * would leave a trace in the system properties.
 */
final class LabelWork {
    static {
        System.setProperty("vantor.foreignLabelWorkInitialized", "true");
    }

    private LabelWork() {
    }

    static byte[] check(String[] labels, int atoms) {
        return new byte[0];
    }

    static void place(String[] labels, byte[] kept, int atoms, int total) {
        for (int j = 0; j < total; ++j) {
            labels[j] = "EVIL";
        }
    }
}
