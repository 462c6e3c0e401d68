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
    private static final int SLOT_BYTES = LABEL_BYTES + 1;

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

    /**
     * The labels that readCIF read: slot i of text (9 bytes from 9 * i) holds
     * label i as modified UTF-8, valid and ended by a 0 byte or by the
     * slot's 8th byte, as NewStringUTF would take it. Makes every String
     * first, so that running out of memory stores nothing, then stores them
     * into labels[0..atoms), with no call in between.
     */
    static void strings(String[] labels, byte[] text, int atoms) {
        String[] made = new String[atoms];
        char[] chars = new char[LABEL_BYTES];
        for (int i = 0; i < atoms; ++i) {
            int at = SLOT_BYTES * i;
            int end = at + LABEL_BYTES;
            int n = 0;
            while (at < end && text[at] != 0) {
                int lead = text[at] & 0xFF;
                if (lead < 0x80) {
                    chars[n++] = (char) lead;
                    at += 1;
                } else if (lead < 0xE0) {
                    chars[n++] = (char) ((lead & 0x1F) << 6 | text[at + 1] & 0x3F);
                    at += 2;
                } else {
                    chars[n++] = (char) ((lead & 0x0F) << 12 | (text[at + 1] & 0x3F) << 6 | text[at + 2] & 0x3F);
                    at += 3;
                }
            }
            made[i] = new String(chars, 0, n);
        }
        for (int i = 0; i < atoms; ++i) {
            labels[i] = made[i];
        }
    }
}
