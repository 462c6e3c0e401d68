package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.Arrays;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Requests beyond the capacities or the arrays: an exception, and nothing changed. */
class LegacyRefusalTest {
    /** x of sites (x, 0.23, 0.37) that are general in Fm-3m with cell edges of 10. */
    private static final double[] GENERAL_X = {0.11, 0.15, 0.16, 0.17, 0.09, 0.08};

    private static Lattice generalPositionsInFm3m(int n) {
        String[] labels = new String[n];
        double[] xyz = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            labels[i] = "G" + i;
            xyz[3 * i] = GENERAL_X[i];
            xyz[3 * i + 1] = 0.23;
            xyz[3 * i + 2] = 0.37;
        }
        return Lattice.of(225, 1, 1000, labels, xyz);
    }

    private static Lattice rockSalt() {
        return Lattice.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5});
    }

    private static Arguments refusal(String name, Class<? extends Throwable> type, Consumer<Lattice> change) {
        return Arguments.of(name, type, change);
    }

    static Stream<Arguments> refusals() {
        Class<IllegalArgumentException> iae = IllegalArgumentException.class;
        Class<NullPointerException> npe = NullPointerException.class;
        return Stream.of(
                refusal("count 1001", iae, l -> {
                    l.labels = new String[1001];
                    Arrays.fill(l.labels, "A");
                    l.coords = new double[3003];
                    l.count[0] = 1001;
                }),
                refusal("count Integer.MAX_VALUE", iae, l -> l.count[0] = Integer.MAX_VALUE),
                refusal("result of 1152 atoms", iae, l -> {
                    Lattice big = generalPositionsInFm3m(6);
                    l.count = big.count;
                    l.labels = big.labels;
                    l.coords = big.coords;
                }),
                refusal("label of 9 bytes", iae, l -> l.labels[1] = "Chlorine1"),
                refusal("label of 9 bytes in 2-byte characters", iae, l -> l.labels[0] = "\u00c5\u00c5\u00c5\u00c5A"),
                refusal("empty count array", iae, l -> l.count = new int[0]),
                refusal("cell array of 2", iae, l -> l.cell = new double[] {5.64, 5.64}),
                refusal("label array shorter than the count", iae, l -> l.labels = new String[] {"Na"}),
                refusal("coordinates one short of the input", iae, l -> l.coords = Arrays.copyOf(l.coords, 5)),
                refusal("label array one short of the result", iae, l -> l.labels = Arrays.copyOf(l.labels, 7)),
                refusal("coordinates one short of the result", iae, l -> l.coords = Arrays.copyOf(l.coords, 23)),
                refusal("null count array", npe, l -> l.count = null),
                refusal("null label array", npe, l -> l.labels = null),
                refusal("null cell array", npe, l -> l.cell = null),
                refusal("null coordinate array", npe, l -> l.coords = null),
                refusal("null second label", npe, l -> l.labels[1] = null));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void refusedWithNothingChanged(String name, Class<? extends Throwable> type, Consumer<Lattice> change) {
        Lattice l = rockSalt();
        change.accept(l);
        Lattice.Snapshot before = l.snapshot();
        assertThrows(type, l::run);
        l.assertUnchanged(before);
    }

    @Test
    void resultOfExactlyTheCapacityFits() {
        Lattice l = generalPositionsInFm3m(5);
        String[] labels = Arrays.copyOf(l.labels, 15);
        double[] xyz = Arrays.copyOf(l.coords, 45);
        for (int i = 5; i < 15; ++i) {
            labels[i] = "O" + i;
            xyz[3 * i] = xyz[3 * i + 1] = xyz[3 * i + 2] = 0.0;
        }
        assertEquals(1000, Lattice.of(225, 1, 1000, labels, xyz).run().atoms());
    }
}
