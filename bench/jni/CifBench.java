package vantorbench;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import jp.nelvaro.vantor.Vantor;

/**
 * The cost of reading a CIF file and expanding it through the legacy
 * edition, as a Java caller pays it: readCIF into the arrays, then
 * makeLatticeC of what it read.
 *
 * <p>Commands on standard input, one per line, so that another program can
 * interleave these timings with its own in one run:
 * <pre>
 * time PATH MIN_SECONDS   answers "MICROSECONDS_PER_REQUEST ATOMS_IN_CELL REQUESTS"
 * read PATH MIN_SECONDS   the same for readCIF alone (atoms: those read)
 * dump PATH               answers the atom count, then "LABEL X Y Z" per atom of the cell
 * quit
 * </pre>
 */
public final class CifBench {
    private final int[] count = new int[1];
    private final int[] spaceGroup = new int[1];
    private final int[] choice = new int[1];
    private final double[] lengths = new double[3];
    private final double[] angles = new double[3];
    private final String[] labels = new String[Vantor.ATOM_CAPACITY];
    private final double[] coords = new double[3 * Vantor.ATOM_CAPACITY];

    private CifBench() {
    }

    /** One read and, unless readOnly, its expansion; answers the atoms, or -1 when the read failed. */
    int request(String path, boolean readOnly) {
        Vantor.readCIF(path, count, spaceGroup, choice, lengths, angles, labels, coords);
        if (count[0] < 0) {
            return -1;
        }
        if (!readOnly && spaceGroup[0] > 0 && choice[0] > 0) {
            Vantor.makeLatticeC(spaceGroup[0], choice[0], count, null, labels, lengths, coords);
        }
        return count[0];
    }

    String time(String path, double minSeconds, boolean readOnly) {
        Timing.Result r = Timing.time(() -> request(path, readOnly), minSeconds);
        return String.format(Locale.ROOT, "%.3f %d %d", r.microseconds(), r.answer(), r.requests());
    }

    String dump(String path) {
        return Timing.cellText(request(path, false), labels, coords);
    }

    public static void main(String[] args) throws IOException {
        CifBench bench = new CifBench();
        // Warm-up: the JIT compiles the request path before anything is timed.
        for (String path : args) {
            bench.time(path, 0.3, false);
        }
        System.out.println("ready " + Timing.threadId());
        System.out.flush();
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String line; (line = in.readLine()) != null; ) {
            String[] command = line.trim().split("\\s+");
            if (command[0].equals("quit")) {
                break;
            } else if ((command[0].equals("time") || command[0].equals("read")) && command.length == 3) {
                System.out.println(bench.time(command[1], Double.parseDouble(command[2]), command[0].equals("read")));
            } else if (command[0].equals("dump") && command.length == 2) {
                System.out.print(bench.dump(command[1]));
            } else {
                System.out.println("unknown command " + line);
            }
            System.out.flush();
        }
    }
}
