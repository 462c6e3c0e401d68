package vantorbench;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.lang.reflect.Constructor;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.function.IntSupplier;
import javajs.util.Lst;
import javajs.util.P3;
import org.jmol.symmetry.Symmetry;

/**
 * One lattice request, timed in the JVM on three sides: ours (the current
 * edition's makeLatticeC), the floor (the same request through a build of the
 * library whose expansion is a copy of its result: what the JNI traffic alone
 * costs) and Jmol (org.jmol.symmetry.Symmetry.getEquivPoints per atom, from
 * Debian's libjmol-java; its space group and cell set up once, outside the
 * timing).
 *
 * <p>Structures come from a text file: "structure NAME GROUP CHOICE A B C
 * ALPHA BETA GAMMA N HERMANN-MAUGUIN...", then N lines "LABEL X Y Z".
 * Commands on standard input, one per line, so that another program can
 * interleave these timings with its own in one run:
 * <pre>
 * time CASE SIDE SECONDS  answers "CASE SIDE MICROSECONDS_PER_REQUEST ATOMS_IN_CELL REQUESTS"
 * dump CASE SIDE          answers the atom count, then "LABEL X Y Z" per atom (ours and floor)
 * quit
 * </pre>
 * The first line out is "ready TID", the Linux thread id of the thread that
 * runs every request (Timing.threadId), so that the caller can pin it.
 *
 * <p>usage: JniBench STRUCTURES DRIVER_CLASSES OUR_LIBRARY FLOOR_LIBRARY
 */
public final class JniBench {
    private static final String JMOL_FLAGS = "fromfractional;tofractional";

    private JniBench() {
    }

    /** A structure as the file gives it. */
    record Structure(String name, int spaceGroup, int choice, double[] cell, double[] angles, String hm,
                     String[] labels, double[] coords) {
    }

    /** Loads Driver and Vantor afresh, with makeLatticeC bound to one library file. */
    static final class LibraryLoader extends URLClassLoader {
        private final String library;

        LibraryLoader(Path classes, Path library) throws IOException {
            super(new URL[] {classes.toUri().toURL()}, JniBench.class.getClassLoader());
            this.library = library.toAbsolutePath().toString();
        }

        @Override
        protected String findLibrary(String name) {
            return name.equals("OrrinVantor") ? library : null;
        }
    }

    /** Jmol's equivalent positions of every atom, one call per atom. */
    static final class JmolSide implements IntSupplier {
        private final Symmetry symmetry = new Symmetry();
        private final float[] xyz;

        JmolSide(Structure s) {
            float[] parameters = {(float) s.cell[0], (float) s.cell[1], (float) s.cell[2], (float) s.angles[0],
                (float) s.angles[1], (float) s.angles[2]};
            symmetry.setUnitCell(parameters, false);
            if (!symmetry.createSpaceGroup(-1, s.hm, parameters, -1)) {
                throw new IllegalArgumentException("Jmol has no space group " + s.hm);
            }
            xyz = new float[s.coords.length];
            for (int i = 0; i < xyz.length; ++i) {
                xyz[i] = (float) s.coords[i];
            }
        }

        @Override
        public int getAsInt() {
            int n = 0;
            for (int i = 0; i < xyz.length; i += 3) {
                Lst<P3> images = symmetry.getEquivPoints(new Lst<P3>(), P3.new3(xyz[i], xyz[i + 1], xyz[i + 2]),
                        JMOL_FLAGS);
                n += images.size();
            }
            return n;
        }
    }

    static List<Structure> read(Path file) throws IOException {
        List<Structure> structures = new ArrayList<>();
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); ) {
            String[] head = lines.get(i++).trim().split("\\s+", 12);
            if (head.length != 12 || !head[0].equals("structure")) {
                throw new IOException(file + ": expected a structure line, got " + String.join(" ", head));
            }
            int n = Integer.parseInt(head[10]);
            String[] labels = new String[n];
            double[] coords = new double[3 * n];
            for (int k = 0; k < n; ++k) {
                String[] site = lines.get(i++).trim().split("\\s+");
                labels[k] = site[0];
                for (int axis = 0; axis < 3; ++axis) {
                    coords[3 * k + axis] = Double.parseDouble(site[1 + axis]);
                }
            }
            double[] cell = new double[6];
            for (int k = 0; k < 6; ++k) {
                cell[k] = Double.parseDouble(head[4 + k]);
            }
            structures.add(new Structure(head[1], Integer.parseInt(head[2]), Integer.parseInt(head[3]),
                    Arrays.copyOf(cell, 3), Arrays.copyOfRange(cell, 3, 6), head[11], labels, coords));
        }
        return structures;
    }

    /** Requests in batches until {@code seconds} have passed; answers a result line. */
    static String time(String name, String side, IntSupplier request, double seconds) {
        Timing.Result r = Timing.time(request, seconds);
        return String.format(Locale.ROOT, "%s %s %.4f %d %d", name, side, r.microseconds(), r.answer(), r.requests());
    }

    /** The cell of one request: a count line, then "LABEL X Y Z" per atom, exact. */
    static void dump(IntSupplier driver) throws ReflectiveOperationException {
        int n = driver.getAsInt();
        Object[] cell = (Object[]) driver.getClass().getMethod("cell").invoke(driver);
        System.out.print(Timing.cellText(n, (String[]) cell[0], (double[]) cell[1]));
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: JniBench STRUCTURES DRIVER_CLASSES OUR_LIBRARY FLOOR_LIBRARY");
            System.exit(2);
        }
        List<Structure> structures = read(Path.of(args[0]));
        Map<String, Map<String, IntSupplier>> sides = new LinkedHashMap<>();
        Map<String, Constructor<?>> drivers = new LinkedHashMap<>();
        drivers.put("ours", new LibraryLoader(Path.of(args[1]), Path.of(args[2]))
                .loadClass("vantorbench.driver.Driver").getConstructor(int.class, int.class, double[].class,
                        String[].class, double[].class));
        drivers.put("floor", new LibraryLoader(Path.of(args[1]), Path.of(args[3]))
                .loadClass("vantorbench.driver.Driver").getConstructor(int.class, int.class, double[].class,
                        String[].class, double[].class));
        for (Structure s : structures) {
            Map<String, IntSupplier> bySide = new LinkedHashMap<>();
            for (Map.Entry<String, Constructor<?>> d : drivers.entrySet()) {
                bySide.put(d.getKey(), (IntSupplier) d.getValue().newInstance(s.spaceGroup, s.choice, s.cell,
                        s.labels, s.coords));
            }
            bySide.put("jmol", new JmolSide(s));
            sides.put(s.name, bySide);
        }
        // Warm-up: the JIT compiles every side's request path before anything is timed.
        for (Map.Entry<String, Map<String, IntSupplier>> c : sides.entrySet()) {
            for (Map.Entry<String, IntSupplier> side : c.getValue().entrySet()) {
                time(c.getKey(), side.getKey(), side.getValue(), 0.2);
            }
        }
        System.out.println("ready " + Timing.threadId());
        System.out.flush();
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String line; (line = in.readLine()) != null; ) {
            String[] command = line.trim().split("\\s+");
            if (command[0].equals("quit")) {
                break;
            }
            Map<String, IntSupplier> bySide = command.length > 2 ? sides.get(command[1]) : null;
            IntSupplier side = bySide == null ? null : bySide.get(command[2]);
            if (side == null) {
                System.out.println("unknown case or side in " + line);
            } else if (command[0].equals("time") && command.length == 4) {
                System.out.println(time(command[1], command[2], side, Double.parseDouble(command[3])));
            } else if (command[0].equals("dump") && command.length == 3 && !command[2].equals("jmol")) {
                dump(side);
            } else {
                System.out.println("unknown command " + line);
            }
            System.out.flush();
        }
    }
}
