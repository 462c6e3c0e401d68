package jp.nelvaro.orrinvantor;

/**
 * The library's label class as a test build embeds it instead of its own
 * (tests/java/CMakeLists.txt): it does the same work, except that the text of
 * label 0 can make it throw where Thread.stop or a debugger would stop it.
 * <pre>
 * C@throw  check throws IllegalStateException
 * C@SOE    check throws StackOverflowError, as when it cannot be entered
 * P@SOE    place throws StackOverflowError before its mark, as when it cannot be entered
 * I@n      place stores the images of atoms atoms-1 down to n, then throws IllegalStateException
 * S@n      the same with StackOverflowError
 * </pre>
 */
final class LabelWork {
    private static final int LABEL_BYTES = 8;

    private LabelWork() {
    }

    static byte[] check(String[] labels, int atoms) {
        if ("C@throw".equals(labels[0])) {
            throw new IllegalStateException("check stopped");
        }
        if ("C@SOE".equals(labels[0])) {
            throw new StackOverflowError();
        }
        for (int i = 0; i < atoms; ++i) {
            // Its tests give ASCII labels; the library's own check names a
            // label that is not fit.
            if (labels[i] == null || labels[i].length() > LABEL_BYTES) {
                return null;
            }
        }
        return new byte[atoms + 1];
    }

    static void place(String[] labels, byte[] kept, int atoms, int total) {
        String mode = labels[0];
        if ("P@SOE".equals(mode)) {
            throw new StackOverflowError();
        }
        int stopAt = mode.startsWith("I@") || mode.startsWith("S@") ? Integer.parseInt(mode.substring(2)) : -1;
        kept[atoms] = 1;
        int end = total;
        for (int a = atoms - 1; a >= 0; --a) {
            String label = labels[a];
            int start = end - (kept[a] & 0xFF);
            for (int j = start; j < end; ++j) {
                labels[j] = label;
            }
            end = start;
            if (a == stopAt) {
                if (mode.charAt(0) == 'I') {
                    throw new IllegalStateException("place stopped");
                }
                throw new StackOverflowError();
            }
        }
    }
}
