package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.Arrays;
import java.util.function.Consumer;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** Requests beyond the capacities or the arrays: an exception, and nothing changed. */
class RefusalTest {
    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    record Case(String name, Class<? extends Throwable> thrown, Supplier<Request> request) {
        @Override
        public String toString() {
            return name;
        }
    }

    /** {@code n} atoms of group 1 with room for {@code room}. */
    private static Request groupOne(int n, int room) {
        String[] labels = new String[n];
        double[] xyz = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            labels[i] = "A" + i;
            xyz[3 * i] = i / (double) n;
        }
        return Request.of(1, 1, room, labels, xyz);
    }

    /** x of sites (x, 0.23, 0.37) that are general in Fm-3m with cell edges of 10. */
    private static final double[] GENERAL_X = {0.11, 0.15, 0.16, 0.17, 0.09, 0.08};

    /** {@code n} general positions of 192 atoms each. */
    private static Request generalPositionsInFm3m(int n, int room) {
        String[] labels = new String[n];
        double[] xyz = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            labels[i] = "G" + i;
            xyz[3 * i] = GENERAL_X[i];
            xyz[3 * i + 1] = 0.23;
            xyz[3 * i + 2] = 0.37;
        }
        return Request.of(225, 1, room, labels, xyz);
    }

    /**
     * {@code n} general positions of P-1 (2 atoms each) or C 1 2/c 1 (8
     * each) in arrays of the given lengths. The library counts a result
     * that might not fit only once its images would have to be written,
     * which for up to 500 atoms is when they reach the input it holds (for
     * general positions, from about 93 atoms of C 1 2/c 1 and 377 of P-1
     * on), and beyond 500 when its block of 256 is full; it checks a
     * smaller result once made.
     */
    private static Request generalPositions(int spaceGroup, int n, int labelRoom, int coordRoom) {
        String[] labels = new String[n];
        double[] xyz = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            labels[i] = "P" + i;
            xyz[3 * i] = 0.1 + 0.7 * i / n;
            xyz[3 * i + 1] = 0.23;
            xyz[3 * i + 2] = 0.37;
        }
        Request r = Request.of(spaceGroup, 1, Math.max(labelRoom, coordRoom), labels, xyz);
        r.labels = Arrays.copyOf(r.labels, labelRoom);
        r.coords = Arrays.copyOf(r.coords, 3 * coordRoom);
        return r;
    }

    /** Rock salt, 2 atoms giving 8, in arrays of the given lengths. */
    private static Request rockSalt(int labelRoom, int coordRoom) {
        Request r = Request.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5});
        r.labels = Arrays.copyOf(r.labels, labelRoom);
        r.coords = Arrays.copyOf(r.coords, coordRoom);
        return r;
    }

    private static Request rockSalt(Consumer<Request> change) {
        Request r = rockSalt(8, 24);
        change.accept(r);
        return r;
    }

    private static Request withLabels(String... labels) {
        return Request.of(225, 1, 100, labels, new double[3 * labels.length]);
    }

    /**
     * The cell array is the coordinate array, whose first atom makes a cell
     * that is fit to expand in: only the two being one array is refused.
     */
    private static Request cellAsCoordinates() {
        Request r = Request.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0.5, 0.5, 0.5, 0, 0, 0});
        r.cell = r.coords;
        return r;
    }

    @Test
    void oneArrayAsCellAndCoordinatesIsNamed() {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, cellAsCoordinates()::run);
        assertEquals("cell lengths array and coordinate array are the same array", e.getMessage());
    }

    static Stream<Case> refusals() {
        Class<IllegalArgumentException> iae = IllegalArgumentException.class;
        Class<NullPointerException> npe = NullPointerException.class;
        return Stream.of(
                new Case("count 1001", iae, () -> groupOne(1001, 1001)),
                new Case("count Integer.MAX_VALUE", iae, () -> {
                    Request r = groupOne(2, 2);
                    r.count = Integer.MAX_VALUE;
                    return r;
                }),
                new Case("result of 1152 atoms", iae, () -> generalPositionsInFm3m(6, 1000)),
                new Case("result of 2400 atoms, found by the count", iae,
                        () -> generalPositions(15, 300, 1000, 1000)),
                new Case("result of 1002 atoms from 501, found by the count", iae,
                        () -> generalPositions(2, 501, 1002, 1002)),
                new Case("result of 900 atoms, label array of 899, found by the count", iae,
                        () -> generalPositions(2, 450, 899, 900)),
                new Case("result of 900 atoms, coordinate array of 899, found by the count", iae,
                        () -> generalPositions(2, 450, 900, 899)),
                new Case("result of 600 atoms, label array of 599, found once made", iae,
                        () -> generalPositions(2, 300, 599, 600)),
                new Case("result of 600 atoms, coordinate array of 599, found once made", iae,
                        () -> generalPositions(2, 300, 600, 599)),
                new Case("label of 9 ASCII bytes", iae, () -> withLabels("ABCDEFGHI")),
                new Case("label of 9 bytes in 2-byte characters", iae, () -> withLabels("\u00c5\u00c5\u00c5\u00c5A")),
                new Case("label of 9 bytes with a surrogate pair", iae, () -> withLabels("\ud83d\ude00ABC")),
                new Case("only the second label too long", iae, () -> withLabels("Na", "Chlorine1")),
                new Case("cell array of 2", iae, () -> rockSalt(r -> r.cell = new double[] {5.64, 5.64})),
                new Case("empty cell array", iae, () -> rockSalt(r -> r.cell = new double[0])),
                new Case("label array shorter than the count", iae, () -> rockSalt(1, 24)),
                new Case("coordinate array one short of the input", iae, () -> rockSalt(8, 5)),
                new Case("label array one short of the result", iae, () -> rockSalt(7, 24)),
                new Case("coordinate array one short of the result", iae, () -> rockSalt(8, 23)),
                new Case("null cell array", npe, () -> rockSalt(r -> r.cell = null)),
                new Case("null label array", npe, () -> rockSalt(r -> r.labels = null)),
                new Case("null coordinate array", npe, () -> rockSalt(r -> r.coords = null)),
                new Case("null second label", npe, () -> rockSalt(r -> r.labels[1] = null)),
                new Case("null first of five labels", npe, () -> withLabels(null, "B", "C", "D", "E")),
                new Case("null last of five labels", npe, () -> withLabels("A", "B", "C", "D", null)),
                new Case("cell array as coordinate array", iae, RefusalTest::cellAsCoordinates),
                new Case("a NaN coordinate", iae, () -> rockSalt(r -> r.coords[4] = Double.NaN)),
                new Case("an infinite coordinate", iae, () -> rockSalt(r -> r.coords[0] = Double.POSITIVE_INFINITY)),
                new Case("a coordinate of minus infinity", iae,
                        () -> rockSalt(r -> r.coords[5] = Double.NEGATIVE_INFINITY)),
                new Case("a coordinate whose images would overflow", iae,
                        () -> rockSalt(r -> r.coords[3] = -Double.MAX_VALUE)),
                new Case("a NaN cell length", iae, () -> rockSalt(r -> r.cell[0] = Double.NaN)),
                new Case("an infinite cell length", iae, () -> rockSalt(r -> r.cell[2] = Double.POSITIVE_INFINITY)),
                new Case("a cell length of 0", iae, () -> rockSalt(r -> r.cell[1] = 0.0)),
                new Case("a cell length of -0.0", iae, () -> rockSalt(r -> r.cell[1] = -0.0)),
                new Case("a cell length of -5", iae, () -> rockSalt(r -> r.cell[0] = -5.0)),
                new Case("a NaN coordinate behind 600 atoms", iae, () -> {
                    Request r = groupOne(700, 700);
                    r.coords[3 * 650 + 1] = Double.NaN;
                    return r;
                }),
                new Case("a NaN cell length with no atoms", iae, () -> {
                    Request r = rockSalt(r2 -> r2.cell[0] = Double.NaN);
                    r.count = 0;
                    return r;
                }));
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "coordinate y of atom 1 is NaN, 4, NaN",
        "coordinate x of atom 0 is -Infinity, 0, -Infinity",
        "coordinate z of atom 1 is Infinity, 5, Infinity",
        "'coordinate x of atom 1 is 1.7976931348623157e+308, too large for its images to be finite', 3, "
            + "1.7976931348623157e308",
    })
    void aCoordinateThatIsNotFiniteIsNamed(String message, int element, double value) {
        Request r = rockSalt(8, 24);
        r.coords[element] = value;
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, r::run);
        assertEquals(message.contains(", ") ? message : message + ", not a finite number", e.getMessage());
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"-5, cell length a is -5", "0, cell length a is 0", "NaN, cell length a is NaN"})
    void anImpossibleCellLengthIsNamed(double length, String message) {
        Request r = rockSalt(r2 -> r2.cell[0] = length);
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, r::run);
        assertEquals(message + ", not a positive finite number", e.getMessage());
    }

    /** Only the coordinates of the atoms that are read must be finite. */
    @Test
    void coordinatesBehindTheAtomsAreNotLookedAt() {
        Request r = rockSalt(8, 24);
        r.coords[23] = Double.NaN;
        r.labels[7] = null;
        r.cell = new double[] {5.64, 5.64, 5.64, Double.NaN};
        assertEquals(8, r.run().count);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void refusedWithNothingChanged(Case c) {
        Request r = c.request().get();
        Request.Snapshot before = r.snapshot();
        assertThrows(c.thrown(), r::run);
        r.assertUnchanged(before);
    }

    @Test
    void resultOfExactlyTheCapacityFits() {
        Request r = generalPositionsInFm3m(5, 1000);
        String[] labels = Arrays.copyOf(r.labels, 15);
        double[] xyz = Arrays.copyOf(r.coords, 45);
        for (int i = 5; i < 15; ++i) {
            labels[i] = "O" + i;
            xyz[3 * i] = xyz[3 * i + 1] = xyz[3 * i + 2] = 0.0;
        }
        r = Request.of(225, 1, 1000, labels, xyz).run();
        assertEquals(1000, r.count);
    }

    /**
     * Every third atom on an inversion centre, so that the result is below
     * the raw bound; in arrays that hold the result exactly, it is counted
     * (300 and 450 atoms of P-1 are checked once made, 120 of C 1 2/c 1
     * and 501 of P-1 counted before their images are written), in roomy
     * arrays not at all: the same result.
     */
    @Test
    void resultCountedLateIsTheResultOfRoomierArrays() {
        for (int[] c : new int[][] {{2, 300}, {2, 450}, {15, 100}, {15, 120}, {2, 30}, {2, 501}}) {
            Request roomy = onCentres(generalPositions(c[0], c[1], 1000, 1000)).run();
            final int total = roomy.count;
            Request exact = onCentres(generalPositions(c[0], c[1], total, total)).run();
            assertEquals(total, exact.count);
            assertArrayEquals(Arrays.copyOf(roomy.coords, 3 * total), exact.coords);
            assertArrayEquals(Arrays.copyOf(roomy.labels, total), exact.labels);
            Request shortOne = onCentres(generalPositions(c[0], c[1], total - 1, total));
            Request.Snapshot before = shortOne.snapshot();
            assertThrows(IllegalArgumentException.class, shortOne::run);
            shortOne.assertUnchanged(before);
        }
    }

    private static Request onCentres(Request r) {
        for (int i = 0; i < r.count; i += 3) {
            r.coords[3 * i] = 0.5;
            r.coords[3 * i + 1] = 0.5;
            r.coords[3 * i + 2] = 0.0;
        }
        return r;
    }

    @Test
    void inputOfExactlyTheCapacityFits() {
        Request r = groupOne(1000, 1000).run();
        assertEquals(1000, r.count);
        assertEquals("A999", r.labels[999]);
    }
}
