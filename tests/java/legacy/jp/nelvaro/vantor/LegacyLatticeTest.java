package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class LegacyLatticeTest {
    private static final double EPS = 1e-12;

    @Test
    void rockSaltFillsTheCellInImageOrder() {
        Lattice l = Lattice.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5});
        l.cell = new double[] {5.64, 5.64, 5.64};
        l.run();
        assertEquals(8, l.atoms());
        assertArrayEquals(new String[] {"Na", "Na", "Na", "Na", "Cl", "Cl", "Cl", "Cl"}, l.labels);
        assertArrayEquals(new double[] {
            0, 0, 0, 0, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0,
            0.5, 0.5, 0.5, 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5,
        }, l.coords, EPS);
    }

    @ParameterizedTest(name = "group {0}: ({1}, {2}, {3}) gives {4}")
    @CsvSource({
        "225, 0.11, 0.23, 0.37, 192",
        "166, 0.11, 0.23, 0.37, 36",
        "194, 0.11, 0.23, 0.37, 24",
        "146, 0.11, 0.23, 0.37, 9",
        "225, 0,    0,    0,    4",
        "229, 0,    0,    0,    2",
        "80,  0.93, 0.87, 0.97, 8",
    })
    void multiplicityOfKnownSites(int spaceGroup, double x, double y, double z, int expected) {
        Lattice l = Lattice.single(spaceGroup, 1, "X", x, y, z).run();
        assertEquals(expected, l.atoms());
        assertArrayEquals(new double[] {x, y, z}, l.position(0), EPS);
        l.assertInCell();
    }

    @ParameterizedTest(name = "group {0} setting {1}")
    @CsvSource({"1, 2", "7, 4", "227, 3", "225, 0", "225, -1", "0, 1", "231, 1", "-2147483648, 1", "48, 2147483647"})
    void unknownGroupOrSettingChangesNothing(int spaceGroup, int choice) {
        Lattice l = Lattice.of(spaceGroup, choice, 4, new String[] {"Na", "Cl"},
                new double[] {1.5, -0.5, 0, 0.5, 0.5, 0.5});
        Lattice.Snapshot before = l.snapshot();
        l.run();
        l.assertUnchanged(before);
    }

    static Stream<Object> fourthArguments() {
        return Stream.of(null, "F m -3 m", new int[] {99}, new double[0], new Object(), new String[] {null});
    }

    @ParameterizedTest
    @MethodSource("fourthArguments")
    void theFourthArgumentIsNeverRead(Object unused) {
        Lattice l = Lattice.single(225, 1, "Na", 0, 0, 0);
        l.unused = unused;
        assertEquals(4, l.run().atoms());
    }

    @ParameterizedTest(name = "group {0} setting {1} count {2} gives {3}")
    @CsvSource({"225, 1, -3, 0", "225, 1, -2147483648, 0", "231, 1, -3, -3", "1, 2, -1, -1", "225, 1, 0, 0"})
    void emptyAndNegativeCountsReadNoLabel(int spaceGroup, int choice, int count, int expected) {
        Lattice l = Lattice.of(spaceGroup, choice, 2, new String[0], new double[0]);
        l.labels = new String[2];
        l.count[0] = count;
        l.run();
        assertEquals(expected, l.atoms());
        assertArrayEquals(new String[2], l.labels);
    }

    @ParameterizedTest
    @ValueSource(strings = {"Na1", "", "ABCDEFGH", "\u00c5\u00f6\u00e9\u00fc", "\ud83d\ude00AB", "a\u0000b"})
    void labelsRoundTrip(String label) {
        Lattice l = Lattice.single(229, 1, label, 0, 0, 0).run();
        assertEquals(2, l.atoms());
        assertArrayEquals(new String[] {label, label, "unused"}, Arrays.copyOf(l.labels, 3));
    }

    @Test
    void onlyTheFirstThreeCellLengthsAreReadAndNoneWritten() {
        Lattice l = Lattice.single(225, 1, "Na", 0, 0, 0);
        l.cell = new double[] {5.64, 5.64, 5.64, Double.NaN};
        assertEquals(4, l.run().atoms());
        assertArrayEquals(new double[] {5.64, 5.64, 5.64, Double.NaN}, l.cell);
    }

    @ParameterizedTest(name = "{0} wraps to {1}")
    @CsvSource({"1.0, 0.0", "-1.0, 0.0", "2.25, 0.25", "-1.25, 0.75", "-1e-20, 0.0"})
    void groupOneWrapsEveryCoordinateFully(double in, double out) {
        Lattice l = Lattice.single(1, 1, "P", in, 0.5, in).run();
        assertArrayEquals(new double[] {out, 0.5, out}, l.position(0), 0.0);
    }
}
