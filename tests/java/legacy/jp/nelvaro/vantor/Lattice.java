package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Arrays;

/** The arguments of one legacy makeLatticeC call. */
final class Lattice {
    int spaceGroup;
    int choice;
    int[] count;
    Object unused;
    String[] labels;
    double[] cell = {10.0, 10.0, 10.0};
    double[] coords;

    /** Atoms {@code labels[i]} at {@code xyz[3i..3i+2]} in arrays with room for {@code room}. */
    static Lattice of(int spaceGroup, int choice, int room, String[] labels, double[] xyz) {
        Lattice l = new Lattice();
        l.spaceGroup = spaceGroup;
        l.choice = choice;
        l.count = new int[] {labels.length};
        l.labels = new String[room];
        Arrays.fill(l.labels, "unused");
        System.arraycopy(labels, 0, l.labels, 0, labels.length);
        l.coords = new double[3 * room];
        Arrays.fill(l.coords, 42.0);
        System.arraycopy(xyz, 0, l.coords, 0, xyz.length);
        return l;
    }

    static Lattice single(int spaceGroup, int choice, String label, double x, double y, double z) {
        return of(spaceGroup, choice, Vantor.ATOM_CAPACITY, new String[] {label}, new double[] {x, y, z});
    }

    Lattice run() {
        Vantor.makeLatticeC(spaceGroup, choice, count, unused, labels, cell, coords);
        return this;
    }

    int atoms() {
        return count[0];
    }

    double[] position(int atom) {
        return Arrays.copyOfRange(coords, 3 * atom, 3 * atom + 3);
    }

    record Snapshot(int[] count, String[] labels, double[] cell, double[] coords) {
    }

    Snapshot snapshot() {
        return new Snapshot(count == null ? null : count.clone(), labels == null ? null : labels.clone(),
                cell == null ? null : cell.clone(), coords == null ? null : coords.clone());
    }

    void assertUnchanged(Snapshot before) {
        assertArrayEquals(before.count(), count, "count");
        assertArrayEquals(before.labels(), labels, "labels");
        assertArrayEquals(before.cell(), cell, "cell");
        assertArrayEquals(before.coords(), coords, "coords");
    }

    void assertInCell() {
        for (int i = 0; i < 3 * atoms(); ++i) {
            double v = coords[i];
            assertEquals(true, v >= 0.0 && v < 1.0, "coordinate " + i + " = " + v);
        }
    }
}
