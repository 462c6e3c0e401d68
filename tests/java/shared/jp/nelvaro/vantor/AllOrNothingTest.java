package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * A lattice request made while the Java heap is all but full completes or
 * leaves count, coordinates and labels exactly as they were. Runs in a JVM of
 * its own with a small heap (tag small-heap).
 */
@Tag("small-heap")
class AllOrNothingTest {
    private static final int ATOMS = 500;

    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    /** 500 general positions of P-1: 1000 atoms, the whole capacity. */
    private static Request template() {
        String[] labels = new String[ATOMS];
        double[] xyz = new double[3 * ATOMS];
        for (int i = 0; i < ATOMS; ++i) {
            labels[i] = "A" + i;
            xyz[3 * i] = 0.0011 + 0.0019 * i;
            xyz[3 * i + 1] = 0.21;
            xyz[3 * i + 2] = 0.37;
        }
        return Request.of(2, 1, 2 * ATOMS, labels, xyz);
    }

    @Test
    void requestsWithTheHeapAllButFull() {
        Request template = template();
        Request expected = template();
        expected.labels = template.labels.clone();
        expected.run();
        assertEquals(2 * ATOMS, expected.count);
        Request r = template();
        int done = 0;
        int unchanged = 0;
        int broken = 0;
        List<byte[]> hog = new ArrayList<>(1 << 12);
        try {
            fill(hog);
            // Give back a little more before each request, the smallest pieces first.
            for (int attempt = 0; attempt < 4000 && done < 20 && !hog.isEmpty(); ++attempt) {
                hog.remove(hog.size() - 1);
                r.count = template.count;
                System.arraycopy(template.labels, 0, r.labels, 0, r.labels.length);
                System.arraycopy(template.coords, 0, r.coords, 0, r.coords.length);
                try {
                    r.run();
                } catch (OutOfMemoryError e) {
                    // The outcome tells whether anything was written.
                }
                if (same(r, expected)) {
                    ++done;
                } else if (same(r, template)) {
                    ++unchanged;
                } else {
                    ++broken;
                }
            }
        } finally {
            hog.clear();
        }
        assertEquals(0, broken, "requests left half written (" + done + " done, " + unchanged + " unchanged)");
        assertTrue(done > 0, "no request completed");
    }

    private static void fill(List<byte[]> hog) {
        for (int size = 1 << 18; size >= 16; ) {
            try {
                hog.add(new byte[size]);
            } catch (OutOfMemoryError e) {
                size /= 2;
            }
        }
    }

    private static boolean same(Request r, Request other) {
        for (int i = 0; i < r.labels.length; ++i) {
            if (r.labels[i] != other.labels[i]) {
                return false;
            }
        }
        return r.count == other.count && Arrays.equals(r.coords, other.coords);
    }
}
