package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Arrays;

/** One lattice request: an object with its fields and the three arrays. */
final class Request {
    final Vantor vantor = new Vantor();
    double[] cell = {10.0, 10.0, 10.0};
    String[] labels;
    double[] coords;

    /**
     * Atoms {@code labels[i]} at {@code xyz[3i..3i+2]}, in arrays with room for
     * {@code room} atoms; the unused elements hold sentinels.
     */
    static Request of(int spaceGroup, int choice, int room, String[] labels, double[] xyz) {
        Request r = new Request();
        r.vantor.nSPG = spaceGroup;
        r.vantor.nChoice = choice;
        r.vantor.numAtom = labels.length;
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
        vantor.makeLatticeC(cell, labels, coords);
        return this;
    }

    int count() {
        return vantor.numAtom;
    }

    double[] position(int atom) {
        return Arrays.copyOfRange(coords, 3 * atom, 3 * atom + 3);
    }

    /** Everything the call may change, copied. */
    record Snapshot(int numAtom, int nSPG, int nChoice, int cellSystem, double[] cell, String[] labels,
                    double[] coords) {
    }

    Snapshot snapshot() {
        return new Snapshot(vantor.numAtom, vantor.nSPG, vantor.nChoice, vantor.cellSystem,
                cell == null ? null : cell.clone(), labels == null ? null : labels.clone(),
                coords == null ? null : coords.clone());
    }

    void assertUnchanged(Snapshot before) {
        assertEquals(before.numAtom(), vantor.numAtom, "numAtom");
        assertEquals(before.nSPG(), vantor.nSPG, "nSPG");
        assertEquals(before.nChoice(), vantor.nChoice, "nChoice");
        assertEquals(before.cellSystem(), vantor.cellSystem, "cellSystem");
        assertArrayEquals(before.cell(), cell, "cell");
        assertArrayEquals(before.labels(), labels, "labels");
        assertArrayEquals(before.coords(), coords, "coords");
    }
}
