package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import java.util.Comparator;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The lattice request that both editions make, through each edition's {@link Edition}. */
class LatticeRequestTest {
    private static final double EPS = 1e-12;

    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    @Test
    void rockSaltFillsTheCellInImageOrder() {
        Request r = Request.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5});
        r.cell = new double[] {5.64, 5.64, 5.64};
        r.run();
        assertEquals(8, r.count);
        assertArrayEquals(new String[] {"Na", "Na", "Na", "Na", "Cl", "Cl", "Cl", "Cl"}, r.labels);
        double[] expected = {
            0, 0, 0, 0, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0,
            0.5, 0.5, 0.5, 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5,
        };
        assertArrayEquals(expected, r.coords, EPS);
    }

    @Test
    void rutileGivesTwoTitaniumAndFourOxygen() {
        double x = 0.3053;
        Request r = Request.of(136, 1, 6, new String[] {"Ti", "O"}, new double[] {0, 0, 0, x, x, 0});
        r.cell = new double[] {4.594, 4.594, 2.959};
        r.run();
        assertEquals(6, r.count);
        assertArrayEquals(new String[] {"Ti", "Ti", "O", "O", "O", "O"}, r.labels);
        assertPositions(new double[][] {{0, 0, 0}, {0.5, 0.5, 0.5}}, sorted(r, 0, 2));
        assertPositions(new double[][] {{0.5 - x, 0.5 + x, 0.5}, {x, x, 0}, {1 - x, 1 - x, 0}, {0.5 + x, 0.5 - x, 0.5}},
                sorted(r, 2, 6));
    }

    private static double[][] sorted(Request r, int from, int to) {
        double[][] p = new double[to - from][];
        for (int i = from; i < to; ++i) {
            p[i - from] = r.position(i);
        }
        Arrays.sort(p, Comparator.comparingDouble((double[] a) -> a[0]).thenComparingDouble(a -> a[1]));
        return p;
    }

    private static void assertPositions(double[][] expected, double[][] actual) {
        assertEquals(expected.length, actual.length);
        for (int i = 0; i < expected.length; ++i) {
            assertArrayEquals(expected[i], actual[i], EPS, "atom " + i);
        }
    }

    @ParameterizedTest(name = "group {0}: ({1}, {2}, {3}) gives {4}")
    @CsvSource({
        "225, 0.11, 0.23, 0.37, 192",
        "166, 0.11, 0.23, 0.37, 36",
        "194, 0.11, 0.23, 0.37, 24",
        "146, 0.11, 0.23, 0.37, 9",
        "1,   0.11, 0.23, 0.37, 1",
        "225, 0,    0,    0,    4",
        "229, 0,    0,    0,    2",
        "80,  0.93, 0.87, 0.97, 8",
    })
    void multiplicityOfKnownSites(int spaceGroup, double x, double y, double z, int expected) {
        Request r = Request.single(spaceGroup, 1, "X", x, y, z).run();
        assertEquals(expected, r.count);
        r.assertInCell();
        assertArrayEquals(new double[] {x, y, z}, r.position(0), EPS);
    }

    @Test
    void theOriginInAnFLatticeGivesOneAtomPerCentringBlock() {
        Request r = Request.single(225, 1, "Cu", 0, 0, 0).run();
        assertArrayEquals(new double[] {0, 0, 0, 0, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0},
                Arrays.copyOf(r.coords, 12), EPS);
    }

    /** Every group and setting: the general position lands in [0, 1) and comes first as itself. */
    @Test
    void everySettingKeepsTheCellInsideTheUnitCube() {
        for (int group = 1; group <= 230; ++group) {
            for (int choice = 1; choice <= Settings.of(group); ++choice) {
                for (double[] site : new double[][] {{0.93, 0.87, 0.97}, {-1e-17, 0.9999999999999999, 0.5}}) {
                    Request r = Request.single(group, choice, "G", site[0], site[1], site[2]).run();
                    assertTrue(r.count >= 1, "group " + group + " setting " + choice);
                    r.assertInCell();
                }
            }
        }
    }

    @ParameterizedTest(name = "{0} wraps to {1}")
    @CsvSource({"0.0, 0.0", "1.0, 0.0", "-1.0, 0.0", "2.25, 0.25", "-1.25, 0.75", "-1e-20, 0.0", "0.999, 0.999",
        "1e300, 0.0", "-4.49e307, 0.0"})
    void groupOneWrapsEveryCoordinateFully(double in, double out) {
        Request r = Request.single(1, 1, "P", in, 0.5, in).run();
        assertEquals(1, r.count);
        assertArrayEquals(new double[] {out, 0.5, out}, r.position(0), 0.0);
    }

    /** The result is the concatenation of the single-atom results, in input order. */
    @Test
    void resultIsGroupedByInputAtomInInputOrder() {
        String[] labels = {"A", "B", "C", "D"};
        double[] xyz = {1.25, -0.25, 0.0, 0, 0, 0, 0.11, 0.23, 0.37, 0, 0, 0};
        Request all = Request.of(225, 1, Vantor.ATOM_CAPACITY, labels, xyz).run();
        int at = 0;
        for (int i = 0; i < labels.length; ++i) {
            Request one = Request.single(225, 1, labels[i], xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]).run();
            for (int k = 0; k < one.count; ++k, ++at) {
                assertEquals(labels[i], all.labels[at]);
                assertArrayEquals(one.position(k), all.position(at), 0.0);
            }
        }
        assertEquals(at, all.count);
        assertArrayEquals(new double[] {0.25, 0.75, 0.0}, all.position(0), EPS);
    }

    @ParameterizedTest
    @ValueSource(strings = {
        "Na1", "", "ABCDEFGH", "\u00c5\u00f6\u00e9\u00fc", "\u20ac\u20ac\u00e9", "\ud83d\ude00AB", "a\u0000b", "O'",
    })
    void labelsRoundTrip(String label) {
        Request r = Request.single(225, 1, label, 0, 0, 0).run();
        assertEquals(4, r.count);
        assertArrayEquals(new String[] {label, label, label, label, "unused"}, Arrays.copyOf(r.labels, 5));
    }

    @Test
    void labelsComeBackAsTheInputAtomsOwnObjects() {
        String[] labels = {new String("Fe1"), new String("Fe1"), new String("O1")};
        Request r = Request.of(225, 1, 12, labels, new double[] {0, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0}).run();
        assertEquals(12, r.count);
        for (int i = 0; i < 12; ++i) {
            assertSame(labels[i / 4], r.labels[i], "label " + i);
        }
    }

    /**
     * A count below 1 reads no label (they are null here) and writes nothing
     * but the count: 0 for a known setting, the count as it was for an unknown one.
     */
    @ParameterizedTest(name = "group {0} setting {1} count {2} gives {3}")
    @CsvSource({
        "225, 1, 0, 0", "225, 1, -3, 0", "1, 1, -1, 0", "225, 1, -2147483648, 0", "231, 1, -3, -3", "1, 2, -1, -1",
    })
    void emptyAndNegativeCountsReadNoLabel(int spaceGroup, int choice, int count, int expected) {
        Request r = Request.of(spaceGroup, choice, 2, new String[0], new double[0]);
        r.labels = new String[2];
        Arrays.fill(r.coords, 7.0);
        r.count = count;
        r.run();
        assertEquals(expected, r.count);
        assertArrayEquals(new String[2], r.labels);
        assertArrayEquals(new double[] {7, 7, 7, 7, 7, 7}, r.coords);
    }

    @ParameterizedTest(name = "group {0} setting {1}")
    @CsvSource({"1, 2", "7, 4", "227, 3", "225, 0", "225, -1", "0, 1", "231, 1", "-2147483648, 1", "48, 2147483647"})
    void unknownGroupOrSettingChangesNothing(int spaceGroup, int choice) {
        Request r = Request.of(spaceGroup, choice, 4, new String[] {"Na", "Cl"},
                new double[] {1.5, -0.5, 0, 0.5, 0.5, 0.5});
        Request.Snapshot before = r.snapshot();
        r.run();
        r.assertUnchanged(before);
    }

    @Test
    void onlyTheFirstThreeCellLengthsAreReadAndNoneWritten() {
        Request r = Request.single(225, 1, "Na", 0, 0, 0);
        r.cell = new double[] {5.64, 5.64, 5.64, -1.0, Double.NaN};
        r.run();
        assertEquals(4, r.count);
        assertArrayEquals(new double[] {5.64, 5.64, 5.64, -1.0, Double.NaN}, r.cell);
    }

    @Test
    void elementsBeyondTheResultAreLeftAlone() {
        Request r = Request.of(225, 1, 6, new String[] {"Na"}, new double[] {0, 0, 0}).run();
        assertEquals(4, r.count);
        assertArrayEquals(new String[] {"unused", "unused"}, Arrays.copyOfRange(r.labels, 4, 6));
        assertArrayEquals(new double[] {42, 42, 42, 42, 42, 42}, Arrays.copyOfRange(r.coords, 12, 18));
    }
}
