package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;

/**
 * One lattice request as both editions take it: space group, setting and atom
 * count, and the cell, label and coordinate arrays. {@link Edition} hands them
 * to the edition's makeLatticeC in its own way and copies the count back.
 */
final class Request {
    int spaceGroup;
    int choice;
    int count;
    double[] cell = {10.0, 10.0, 10.0};
    String[] labels;
    double[] coords;

    /**
     * Atoms {@code labels[i]} at {@code xyz[3i..3i+2]}, in arrays with room for
     * {@code room} atoms; the unused elements hold sentinels.
     */
    static Request of(int spaceGroup, int choice, int room, String[] labels, double[] xyz) {
        Request r = new Request();
        r.spaceGroup = spaceGroup;
        r.choice = choice;
        r.count = labels.length;
        r.labels = new String[room];
        Arrays.fill(r.labels, "unused");
        System.arraycopy(labels, 0, r.labels, 0, labels.length);
        r.coords = new double[3 * room];
        Arrays.fill(r.coords, 42.0);
        System.arraycopy(xyz, 0, r.coords, 0, xyz.length);
        return r;
    }

    static Request single(int spaceGroup, int choice, String label, double x, double y, double z) {
        return of(spaceGroup, choice, Vantor.ATOM_CAPACITY, new String[] {label}, new double[] {x, y, z});
    }

    Request run() {
        Edition.makeLattice(this);
        return this;
    }

    double[] position(int atom) {
        return Arrays.copyOfRange(coords, 3 * atom, 3 * atom + 3);
    }

    void assertInCell() {
        for (int i = 0; i < 3 * count; ++i) {
            double v = coords[i];
            assertTrue(v >= 0.0 && v < 1.0, "coordinate " + i + " = " + v + " in group " + spaceGroup);
        }
    }

    /** Everything the call may change, copied. */
    record Snapshot(int count, double[] cell, String[] labels, double[] coords) {
    }

    Snapshot snapshot() {
        return new Snapshot(count, cell == null ? null : cell.clone(), labels == null ? null : labels.clone(),
                coords == null ? null : coords.clone());
    }

    /** Labels as the very objects they were, coordinates bit for bit. */
    void assertUnchanged(Snapshot before) {
        assertEquals(before.count(), count, "count");
        assertArrayEquals(before.cell(), cell, "cell");
        assertSameObjects(before.labels(), labels);
        assertArrayEquals(before.coords(), coords, "coords");
    }

    static void assertSameObjects(String[] expected, String[] actual) {
        if (expected == null || actual == null) {
            assertSame(expected, actual, "labels");
            return;
        }
        assertEquals(expected.length, actual.length, "labels");
        for (int i = 0; i < expected.length; ++i) {
            assertSame(expected[i], actual[i], "label " + i);
        }
    }
}
