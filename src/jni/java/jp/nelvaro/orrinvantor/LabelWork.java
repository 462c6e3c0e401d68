package jp.nelvaro.orrinvantor;

/**
 * The label work of a lattice request, done inside the JVM. The OrrinVantor
 * library compiles this class into itself under a name that ends in a digest
 * of its bytes (cmake/embed_class.cmake), defines it with JNI DefineClass in
 * the bootstrap loader the first time a request is large enough to gain from
 * it, and calls it from native code only; no application sees or calls it,
 * and an application's own class of the plain name is never touched. It
 * needs nothing beyond java.lang.
 */
final class LabelWork {
    private static final int LABEL_BYTES = 8;

    private LabelWork() {
    }

    /**
     * An array for the image counts of the atoms, and one byte more for
     * place's mark (atoms + 1 in all), when labels[0..atoms) are all present
     * and at most 8 bytes of modified UTF-8 each; null when one is not, and
     * the library then finds and reports it itself.
     */
    static byte[] check(String[] labels, int atoms) {
        for (int i = 0; i < atoms; ++i) {
            String label = labels[i];
            if (label == null) {
                return null;
            }
            int length = label.length();
            // No character takes more than 3 bytes: two always fit.
            if (length > 2) {
                if (length > LABEL_BYTES) {
                    return null;
                }
                int bytes = 0;
                for (int k = 0; k < length; ++k) {
                    char c = label.charAt(k);
                    bytes += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
                }
                if (bytes > LABEL_BYTES) {
                    return null;
                }
            }
        }
        return new byte[atoms + 1];
    }

    /**
     * Stores atom a's own label object into the (kept[a] &amp; 0xFF) elements
     * of its images, which follow those of atom a - 1 and end at element
     * total. The images of atom a start at element a or later, so going from
     * the last atom back reads every label before an image overwrites it;
     * the work cannot be redone once an image is stored. Nothing here calls a
     * method, so it fails only on entry (a stack too deep) or by an
     * exception thrown into the thread; kept[atoms], set before the first
     * store, tells the library which.
     */
    static void place(String[] labels, byte[] kept, int atoms, int total) {
        kept[atoms] = 1;
        int end = total;
        for (int a = atoms - 1; a >= 0; --a) {
            String label = labels[a];
            int start = end - (kept[a] & 0xFF);
            for (int j = start; j < end; ++j) {
                labels[j] = label;
            }
            end = start;
        }
    }
}
