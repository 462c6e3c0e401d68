package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import java.nio.file.Path;
import java.util.Arrays;

/** The eight arguments of one readCIF call, filled with sentinels. */
final class CifRead {
    static final int SENTINEL = -7;
    static final String UNUSED = "unused";

    String path;
    int[] count = {SENTINEL};
    int[] spaceGroup = {SENTINEL};
    int[] choice = {SENTINEL};
    double[] lengths = {SENTINEL, SENTINEL, SENTINEL};
    double[] angles = {SENTINEL, SENTINEL, SENTINEL};
    String[] labels;
    double[] coords;

    CifRead(String path, int room) {
        this.path = path;
        labels = new String[room];
        Arrays.fill(labels, UNUSED);
        coords = new double[3 * room];
        Arrays.fill(coords, 42.0);
    }

    static CifRead fixture(String name) {
        return new CifRead(fixturePath(name), Vantor.ATOM_CAPACITY);
    }

    static String fixturePath(String name) {
        return Path.of(System.getProperty("vantor.fixtures"), name).toString();
    }

    CifRead read() {
        Vantor.readCIF(path, count, spaceGroup, choice, lengths, angles, labels, coords);
        return this;
    }

    /** Deep copies of every argument. */
    Object[] snapshot() {
        return new Object[] {copy(count), copy(spaceGroup), copy(choice), copy(lengths), copy(angles), copy(labels),
            copy(coords)};
    }

    void assertUnchanged(Object[] before) {
        assertArrayEquals(before, snapshot());
    }

    private static Object copy(Object array) {
        if (array instanceof int[] a) {
            return a.clone();
        }
        if (array instanceof double[] a) {
            return a.clone();
        }
        if (array instanceof String[] a) {
            return a.clone();
        }
        return array;
    }

    /** A lattice request on the atoms read. */
    Request toRequest() {
        Request l = new Request();
        l.spaceGroup = spaceGroup[0];
        l.choice = choice[0];
        l.count = count[0];
        l.labels = labels.clone();
        l.cell = lengths.clone();
        l.coords = coords.clone();
        return l;
    }
}
