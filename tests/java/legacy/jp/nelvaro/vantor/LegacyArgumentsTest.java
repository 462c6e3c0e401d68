package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** What only the legacy makeLatticeC has: the count array and the fourth argument. */
class LegacyArgumentsTest {
    private static Request rockSalt() {
        return Request.of(225, 1, 8, new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5});
    }

    private static void makeLattice(Request r, int[] count, Object unused) {
        Vantor.makeLatticeC(r.spaceGroup, r.choice, count, unused, r.labels, r.cell, r.coords);
    }

    static Stream<Object> fourthArguments() {
        return Stream.of(null, "F m -3 m", new int[] {99}, new double[0], new Object(), new String[] {null});
    }

    @ParameterizedTest
    @MethodSource("fourthArguments")
    void theFourthArgumentIsNeverRead(Object unused) {
        Request r = Request.single(225, 1, "Na", 0, 0, 0);
        int[] count = {1};
        makeLattice(r, count, unused);
        assertEquals(4, count[0]);
    }

    @Test
    void emptyCountArrayIsRefusedWithNothingChanged() {
        Request r = rockSalt();
        Request.Snapshot before = r.snapshot();
        assertThrows(IllegalArgumentException.class, () -> makeLattice(r, new int[0], null));
        r.assertUnchanged(before);
    }

    @Test
    void nullCountArrayIsRefusedWithNothingChanged() {
        Request r = rockSalt();
        Request.Snapshot before = r.snapshot();
        assertThrows(NullPointerException.class, () -> makeLattice(r, null, null));
        r.assertUnchanged(before);
    }

    @Test
    void onlyElementZeroOfTheCountIsReadOrWritten() {
        Request r = rockSalt();
        int[] count = {2, -5, 1001};
        makeLattice(r, count, null);
        assertArrayEquals(new int[] {8, -5, 1001}, count);
    }
}
