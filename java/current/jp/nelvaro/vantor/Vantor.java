package jp.nelvaro.vantor;

/**
 * Java half of the OrrinVantor library, current edition.
 *
 * <p>The object carries the space group, the setting and the atom count in its
 * int fields; {@link #makeLatticeC} takes the cell lengths, labels and
 * coordinates as arguments and replaces the asymmetric unit by the unit cell in
 * place.
 *
 * <p>Call {@link #initVantor} once after loading, before any other method;
 * after that, calls may run on many threads at once as long as each uses its
 * own object and arrays.
 *
 * <p>The rules a request follows (order of the atoms, wrapping, duplicates,
 * setting codes, refusals) are described in docs/behaviour.md of the
 * OrrinVantor sources.
 */
public class Vantor {
    /** The most atoms a request can hold, before and after expansion. */
    public static final int ATOM_CAPACITY = 1000;
    /** The longest label, in bytes of modified UTF-8. */
    public static final int LABEL_BYTES = 8;

    static {
        System.loadLibrary("OrrinVantor");
    }

    /** Space-group number, 1 to 230. */
    public int nSPG;
    /** Setting code of the space group: a catalogue choice counted from 1, or 1000 + h. */
    public int nChoice;
    /** Owned by the Java side; the library never reads or writes it. */
    public int cellSystem;
    /** Atoms in the asymmetric unit before {@link #makeLatticeC}, in the cell after it. */
    public int numAtom;

    /**
     * Looks up the four fields once. A missing field leaves its
     * {@code NoSuchFieldError} and the other methods keep throwing
     * {@code IllegalStateException}.
     */
    public static native void initVantor();

    /**
     * Number of settings of the space group in {@link #nSPG}: 3 for group 7,
     * 2 for the 24 groups with two origin choices, 1 for the others, 0 for a
     * number without a record.
     *
     * @throws IllegalStateException before {@link #initVantor}
     */
    public native int getNumberOfChoice();

    /** Placeholder: always null. */
    public native String getHMfromSPG();

    /** Placeholder: always 0. */
    public native int getSPGfromHM(String s);

    /** Placeholder: always 0. */
    public native int getLatticeType(int n);

    /**
     * Expands the {@link #numAtom} atoms of the asymmetric unit of group
     * {@link #nSPG}, setting {@link #nChoice}, into the unit cell, in place:
     * {@code numAtom} becomes the cell's atom count, {@code coords} holds x, y, z
     * of each atom in [0, 1), and {@code labels} the label of each atom: the
     * input atom's own label object, shared by all its images (equal to the
     * input labels; compare with {@code equals}). Elements beyond the result
     * are left alone. An unknown group or setting leaves everything as it
     * was; so does every exception, a failing JNI call included.
     *
     * @param cell   a, b, c in elements 0 to 2, finite and positive; never written
     * @param labels one label per atom, at most 8 bytes of modified UTF-8
     * @param coords three coordinates per atom, finite
     * @throws IllegalArgumentException when numAtom exceeds 1000, the cell would,
     *         a label is longer than 8 bytes, an array is too short for the
     *         input or the result, a coordinate of an atom read is NaN or
     *         infinite, or a cell length is not finite and positive (the
     *         message names the value); nothing is changed
     * @throws NullPointerException for a null array or label; nothing is changed
     * @throws IllegalStateException before {@link #initVantor}
     */
    public native void makeLatticeC(double[] cell, String[] labels, double[] coords);
}
