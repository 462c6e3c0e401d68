package vantorbench;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import jp.nelvaro.vantor.Vantor;

/**
 * The cost of one lattice request through the current edition's JNI entry
 * point, as a Java caller pays it: put the asymmetric unit into the arrays,
 * call makeLatticeC, read the count.
 *
 * <p>Structures come from a text file ("structure NAME GROUP CHOICE A B C N",
 * then N lines "LABEL X Y Z"). Commands on standard input, one per line, so
 * that another program can interleave these timings with its own in one run:
 * <pre>
 * time CASE MIN_SECONDS   answers "CASE MICROSECONDS_PER_REQUEST ATOMS_IN_CELL REQUESTS"
 * dump CASE               answers the atom count, then "LABEL X Y Z" per atom of the cell
 * quit
 * </pre>
 * Without commands on standard input ({@code --once MIN_SECONDS}) it times
 * every structure once and prints the same lines.
 */
public final class JniBench {
    private JniBench() {
    }

    /** One structure and the arrays its requests reuse. */
    static final class Case {
        final String name;
        final int spaceGroup;
        final int choice;
        final double[] cell;
        final String[] labelsIn;
        final double[] coordsIn;
        final Vantor vantor = new Vantor();
        final String[] labels = new String[Vantor.ATOM_CAPACITY];
        final double[] coords = new double[3 * Vantor.ATOM_CAPACITY];

        Case(String name, int spaceGroup, int choice, double[] cell, String[] labelsIn, double[] coordsIn) {
            this.name = name;
            this.spaceGroup = spaceGroup;
            this.choice = choice;
            this.cell = cell;
            this.labelsIn = labelsIn;
            this.coordsIn = coordsIn;
        }

        /** One end-to-end request; answers the atoms in the cell. */
        int request() {
            int n = labelsIn.length;
            vantor.nSPG = spaceGroup;
            vantor.nChoice = choice;
            vantor.numAtom = n;
            System.arraycopy(labelsIn, 0, labels, 0, n);
            System.arraycopy(coordsIn, 0, coords, 0, 3 * n);
            vantor.makeLatticeC(cell, labels, coords);
            return vantor.numAtom;
        }
    }

    static List<Case> read(Path file) throws IOException {
        List<Case> cases = new ArrayList<>();
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); ) {
            String[] head = lines.get(i++).trim().split("\\s+");
            if (head.length != 8 || !head[0].equals("structure")) {
                throw new IOException(file + ": expected a structure line, got " + Arrays.toString(head));
            }
            int n = Integer.parseInt(head[7]);
            String[] labels = new String[n];
            double[] coords = new double[3 * n];
            for (int k = 0; k < n; ++k) {
                String[] site = lines.get(i++).trim().split("\\s+");
                labels[k] = site[0];
                for (int axis = 0; axis < 3; ++axis) {
                    coords[3 * k + axis] = Double.parseDouble(site[1 + axis]);
                }
            }
            cases.add(new Case(head[1], Integer.parseInt(head[2]), Integer.parseInt(head[3]),
                    new double[] {Double.parseDouble(head[4]), Double.parseDouble(head[5]), Double.parseDouble(head[6])},
                    labels, coords));
        }
        return cases;
    }

    /** Requests until {@code minSeconds} have passed; answers a result line. */
    static String time(Case c, double minSeconds) {
        Timing.Result r = Timing.time(c::request, minSeconds);
        return String.format(java.util.Locale.ROOT, "%s %.3f %d %d", c.name, r.microseconds(), r.answer(),
                r.requests());
    }

    static Case find(List<Case> cases, String name) {
        return cases.stream().filter(k -> k.name.equals(name)).findFirst().orElse(null);
    }

    /** The cell of one request: a count line, then "LABEL X Y Z" per atom, exact. */
    static void dump(Case c) {
        int n = c.request();
        StringBuilder out = new StringBuilder().append(n).append('\n');
        for (int i = 0; i < n; ++i) {
            out.append(c.labels[i]);
            for (int axis = 0; axis < 3; ++axis) {
                out.append(' ').append(Double.toString(c.coords[3 * i + axis]));
            }
            out.append('\n');
        }
        System.out.print(out);
    }

    public static void main(String[] args) throws IOException {
        if (args.length < 1) {
            System.err.println("usage: JniBench STRUCTURES [--once MIN_SECONDS]");
            System.exit(2);
        }
        Vantor.initVantor();
        List<Case> cases = read(Path.of(args[0]));
        // Warm-up: the JIT compiles the request path before anything is timed.
        for (Case c : cases) {
            time(c, 0.3);
        }
        if (args.length == 3 && args[1].equals("--once")) {
            for (Case c : cases) {
                System.out.println(time(c, Double.parseDouble(args[2])));
            }
            return;
        }
        System.out.println("ready");
        System.out.flush();
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String line; (line = in.readLine()) != null; ) {
            String[] command = line.trim().split("\\s+");
            if (command[0].equals("quit")) {
                break;
            }
            Case c = command.length > 1 ? find(cases, command[1]) : null;
            if (c == null) {
                System.out.println("unknown case in " + line);
            } else if (command[0].equals("time") && command.length == 3) {
                System.out.println(time(c, Double.parseDouble(command[2])));
            } else if (command[0].equals("dump") && command.length == 2) {
                dump(c);
            } else {
                System.out.println("unknown command " + line);
            }
            System.out.flush();
        }
    }
}
