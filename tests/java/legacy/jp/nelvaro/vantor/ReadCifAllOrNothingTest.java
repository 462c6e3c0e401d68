package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * readCIF makes a new String for every label of the file; with the Java heap
 * all but full it reads the whole file or writes nothing. Runs in a JVM of its
 * own with a small heap (tag small-heap).
 */
@Tag("small-heap")
class ReadCifAllOrNothingTest {
    private static final int ATOMS = 1000;

    @Test
    void readsWithTheHeapAllButFull(@TempDir Path folder) throws IOException {
        StringBuilder text = new StringBuilder("data_full\n_cell_length_a 9.1\n_cell_length_b 9.2\n_cell_length_c 9.3\n"
                + "_symmetry_Int_Tables_number 2\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                + "_atom_site_fract_z\n");
        for (int i = 0; i < ATOMS; ++i) {
            text.append("Atom").append(i).append(' ').append(i / 1000.0).append(" 0.25 0.5\n");
        }
        Path file = folder.resolve("thousand_atoms.cif");
        Files.writeString(file, text, StandardCharsets.UTF_8);
        CifRead expected = new CifRead(file.toString(), ATOMS).read();
        assertEquals(ATOMS, expected.count[0]);
        Object[] done = expected.snapshot();
        CifRead r = new CifRead(file.toString(), ATOMS);
        Object[] before = r.snapshot();
        int[] outcomes = new int[3];  // done, unchanged, broken
        List<byte[]> hog = new ArrayList<>(1 << 12);
        try {
            for (int size = 1 << 18; size >= 16; ) {
                try {
                    hog.add(new byte[size]);
                } catch (OutOfMemoryError e) {
                    size /= 2;
                }
            }
            for (int attempt = 0; attempt < 4000 && outcomes[0] < 10 && !hog.isEmpty(); ++attempt) {
                hog.remove(hog.size() - 1);
                reset(r, before);
                try {
                    r.read();
                } catch (OutOfMemoryError e) {
                    // The outcome tells whether anything was written.
                }
                ++outcomes[holds(r, done) ? 0 : holds(r, before) ? 1 : 2];
            }
        } finally {
            hog.clear();
        }
        assertEquals(0, outcomes[2],
                "reads left half written (" + outcomes[0] + " done, " + outcomes[1] + " unchanged)");
        assertTrue(outcomes[0] > 0, "no read completed");
    }

    /** The arguments hold what a snapshot held; nothing is allocated. */
    private static boolean holds(CifRead r, Object[] state) {
        return Arrays.equals(r.count, (int[]) state[0]) && Arrays.equals(r.spaceGroup, (int[]) state[1])
                && Arrays.equals(r.choice, (int[]) state[2]) && Arrays.equals(r.lengths, (double[]) state[3])
                && Arrays.equals(r.angles, (double[]) state[4]) && Arrays.equals(r.labels, (String[]) state[5])
                && Arrays.equals(r.coords, (double[]) state[6]);
    }

    private static void reset(CifRead r, Object[] before) {
        System.arraycopy(before[0], 0, r.count, 0, 1);
        System.arraycopy(before[1], 0, r.spaceGroup, 0, 1);
        System.arraycopy(before[2], 0, r.choice, 0, 1);
        System.arraycopy(before[3], 0, r.lengths, 0, 3);
        System.arraycopy(before[4], 0, r.angles, 0, 3);
        System.arraycopy(before[5], 0, r.labels, 0, r.labels.length);
        System.arraycopy(before[6], 0, r.coords, 0, r.coords.length);
    }
}
