package jp.nelvaro.vantor;

/**
 * Java half of the OrrinVantor library, legacy edition.
 *
 * <p>Everything travels in the arguments, each scalar result as element 0 of
 * an {@code int[]}. Both methods are static: the library keeps no state of a
 * request (only, once, references to its own Java classes; see
 * docs/behaviour.md), so calls may run on many threads at once on different
 * arrays.
 *
 * <p>The rules both methods follow (which block of a file is read, how the
 * setting is decided, the setting codes, the order of the atoms, refusals)
 * are described in docs/behaviour.md of the OrrinVantor sources.
 */
public final class Vantor {
    /** The most atoms a request or a file can hold. */
    public static final int ATOM_CAPACITY = 1000;
    /** The longest label, in bytes of modified UTF-8. */
    public static final int LABEL_BYTES = 8;

    static {
        System.loadLibrary("OrrinVantor");
    }

    private Vantor() {
    }

    /**
     * Reads cell, space group, setting and atom sites from a CIF file.
     *
     * <p>On success {@code count[0]} is the number of atom rows, and labels and
     * coordinates fill elements 0 to count - 1 (three per atom); what the file
     * does not give reads as 0, and the setting as 1. Operations that match no
     * known setting give setting 0, which {@link #makeLatticeC} refuses by
     * leaving the atoms as they are. A file that cannot be read gives
     * {@code count[0] = -1}, zeros in the other scalars and cells, and leaves
     * labels and coordinates alone. Labels hold at most 8 bytes.
     *
     * <p>Either everything is written (the count last) or nothing is: a failing
     * JNI call, such as an OutOfMemoryError while the label strings are made,
     * leaves every array as it was.
     *
     * @throws IllegalArgumentException when labels or coords are too short for
     *         the atoms read, a scalar array is empty, or a cell array shorter
     *         than 3; nothing is written
     * @throws NullPointerException for a null path or array; nothing is written
     */
    public static native void readCIF(String path, int[] count, int[] spaceGroup, int[] choice,
                                      double[] cellLengths, double[] cellAngles, String[] labels,
                                      double[] coords);

    /**
     * Expands the {@code count[0]} atoms of the asymmetric unit into the unit
     * cell of the given group and setting, in place, as the current edition's
     * {@code makeLatticeC} does; coordinates come back in [0, 1), and the
     * labels of the cell are the input label objects themselves (equal to the
     * input labels; compare with {@code equals}). An unknown group or setting
     * leaves everything as it was.
     *
     * @param unused never read; may be null
     * @throws IllegalArgumentException when count[0] exceeds 1000, the cell
     *         would, a label is longer than 8 bytes, an array is too short, a
     *         coordinate of an atom read is NaN or infinite, or a cell length
     *         is not finite and positive; nothing is changed
     * @throws NullPointerException for a null array or label; nothing is changed
     */
    public static native void makeLatticeC(int spaceGroup, int choice, int[] count, Object unused,
                                           String[] labels, double[] cellLengths, double[] coords);
}
