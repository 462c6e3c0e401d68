package soak;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Objects;
import java.util.Set;

/**
 * The requests of the soak. Each is built from its own seed, runs one native
 * call, checks what the call did against the documented behaviour, and
 * fingerprints everything the call could have changed for the serial replay.
 */
final class Calls {
    private Calls() {
    }

    enum Kind {
        CURRENT_LATTICE(0.32), LEGACY_LATTICE(0.30), READ_CIF(0.20), CHOICES(0.08), PLACEHOLDERS(0.04),
        BEFORE_INIT(0.06);

        final double weight;

        Kind(double weight) {
            this.weight = weight;
        }

        static Kind draw(Gen gen) {
            double p = gen.random.nextDouble();
            for (Kind kind : values()) {
                p -= kind.weight;
                if (p < 0) {
                    return kind;
                }
            }
            return CURRENT_LATTICE;
        }
    }

    /** What the calls share: both editions, the uninitialised copy, the settings table, the files. */
    record Context(Editions.Current current, Editions.Current beforeInit, Editions.Legacy legacy, int[] settings,
                   CifFixtures fixtures) {
        /** The catalogue holds this group and setting, so the expansion runs. */
        boolean known(int spaceGroup, int choice) {
            return spaceGroup >= 1 && spaceGroup <= 230 && choice >= 1 && choice <= settings[spaceGroup];
        }
    }

    static Call build(Context context, long seed) {
        Gen gen = new Gen(seed);
        return switch (Kind.draw(gen)) {
            case CURRENT_LATTICE -> new CurrentLattice(context, seed, gen);
            case LEGACY_LATTICE -> new LegacyLattice(context, seed, gen);
            case READ_CIF -> new ReadCif(context, seed, gen);
            case CHOICES -> new Choices(context, seed, gen);
            case PLACEHOLDERS -> new Placeholders(context, seed, gen);
            case BEFORE_INIT -> new BeforeInit(context, seed, gen);
        };
    }

    // -----------------------------------------------------------------------
    // One call

    abstract static class Call {
        final long seed;
        final Context context;
        Throwable thrown;
        private final List<String> problems = new ArrayList<>();

        Call(Context context, long seed) {
            this.context = context;
            this.seed = seed;
        }

        abstract Kind kind();

        abstract String describe();

        abstract void invoke() throws Throwable;

        /** Checks the outcome; {@link #thrown} holds what the call threw. */
        abstract void check();

        abstract void fingerprint(Digest digest);

        /** Runs the call once and answers its fingerprint; problems collect in {@link #problems()}. */
        final String execute() {
            try {
                invoke();
            } catch (Throwable t) {
                thrown = t;
            }
            if (thrown != null) {
                String message = thrown.getMessage();
                if (message == null || message.isEmpty() || message.indexOf('\n') >= 0) {
                    problem("the " + thrown.getClass().getSimpleName() + " carries no one-line message: " + message);
                }
            }
            check();
            Digest digest = new Digest().put(kind().name()).put(thrown);
            fingerprint(digest);
            return digest.hex();
        }

        List<String> problems() {
            return problems;
        }

        void problem(String what) {
            problems.add(kind() + " seed " + seed + " [" + describe() + "]: " + what);
        }

        void expect(boolean condition, String what) {
            if (!condition) {
                problem(what);
            }
        }

        /** True when what was thrown is one of {@code allowed}; a problem otherwise. */
        @SafeVarargs
        final boolean thrownIsOneOf(Class<? extends Throwable>... allowed) {
            for (Class<? extends Throwable> type : allowed) {
                if (type == thrown.getClass()) {
                    return true;
                }
            }
            problem("undocumented " + thrown);
            return false;
        }

        String outcome() {
            return thrown == null ? "returned" : thrown.getClass().getSimpleName();
        }
    }

    // -----------------------------------------------------------------------
    // Shared pieces of the two lattice requests

    /** Arrays of a lattice request and everything needed to judge its result. */
    static final class LatticeArrays {
        final double[] cell;
        final String[] labels;
        final double[] coords;
        final int atoms;
        private final double[] cellBefore;
        private final String[] labelsBefore;
        private final double[] coordsBefore;

        LatticeArrays(Gen gen, int atoms) {
            this.atoms = atoms;
            int read = Math.max(atoms, 0);
            cell = gen.chance(0.03) ? null : gen.cell();
            labels = gen.chance(0.03) ? null : new String[gen.arrayLength(read, 1)];
            if (labels != null) {
                for (int i = 0; i < labels.length; ++i) {
                    labels[i] = i < read ? gen.fittingLabel(i) : gen.chance(0.3) ? null : "unused" + i;
                }
                if (read > 0 && labels.length > 0 && gen.chance(0.12)) {
                    int bad = gen.random.nextInt(Math.min(read, labels.length));
                    labels[bad] = gen.chance(0.4) ? null : gen.pick(Gen.LONG_LABELS);
                }
            }
            coords = gen.chance(0.03) ? null : new double[gen.arrayLength(read, 3)];
            if (coords != null) {
                boolean odd = gen.chance(0.12);
                for (int i = 0; i < coords.length; ++i) {
                    coords[i] = i < 3 * read ? gen.coordinate(odd) : 42.0 + i;
                }
            }
            cellBefore = cell == null ? null : cell.clone();
            labelsBefore = labels == null ? null : labels.clone();
            coordsBefore = coords == null ? null : coords.clone();
        }

        String describe() {
            return "atoms " + atoms + ", cell " + (cell == null ? "null" : Arrays.toString(cell)) + ", labels "
                    + (labels == null ? "null" : labels.length) + ", coords " + (coords == null ? "null" : coords.length);
        }

        boolean anyNullArray() {
            return cell == null || labels == null || coords == null;
        }

        private int readable() {
            return labels == null ? 0 : Math.min(Math.max(atoms, 0), labels.length);
        }

        boolean nullLabel() {
            for (int i = 0; i < readable(); ++i) {
                if (labels[i] == null) {
                    return true;
                }
            }
            return false;
        }

        /** A label read by the request is longer than 8 bytes (up to the first null, where reading stops). */
        boolean longLabel() {
            for (int i = 0; i < readable(); ++i) {
                if (labels[i] == null) {
                    return false;
                }
                if (Gen.modifiedUtf8Length(labels[i]) > 8) {
                    return true;
                }
            }
            return false;
        }

        /** Why the request must be refused, or null; for a refusal by argument. */
        String argumentFault() {
            int read = Math.max(atoms, 0);
            List<String> faults = new ArrayList<>();
            if (atoms > 1000) {
                faults.add("more than 1000 atoms");
            }
            if (cell != null && cell.length < 3) {
                faults.add("cell of " + cell.length);
            }
            if (labels != null && labels.length < read) {
                faults.add("labels short");
            }
            if (coords != null && coords.length / 3 < read) {
                faults.add("coords short");
            }
            if (atoms <= 1000 && labels != null && labels.length >= read && longLabel()) {
                faults.add("label over 8 bytes");
            }
            if (cell != null && cell.length >= 3) {
                for (int i = 0; i < 3; ++i) {
                    if (!(Double.isFinite(cell[i]) && cell[i] > 0.0)) {
                        faults.add("cell length " + cell[i]);
                        break;
                    }
                }
            }
            // Beyond 2^1022 in magnitude an image would not be finite either.
            if (atoms <= 1000 && coords != null && coords.length / 3 >= read) {
                for (int i = 0; i < 3 * read; ++i) {
                    if (!(Math.abs(coordsBefore[i]) <= 0x1p1022)) {
                        faults.add("coordinate " + coordsBefore[i]);
                        break;
                    }
                }
            }
            return faults.isEmpty() ? null : String.join(", ", faults);
        }

        void expectUntouched(Call call, String when) {
            expectSameCell(call);
            if (labels != null) {
                for (int i = 0; i < labels.length; ++i) {
                    if (labels[i] != labelsBefore[i]) {
                        call.problem(when + ": label " + i + " changed from " + quote(labelsBefore[i]) + " to "
                                + quote(labels[i]));
                        break;
                    }
                }
            }
            expectSameCoords(call, 0, when);
        }

        void expectSameCell(Call call) {
            if (cell != null && !Arrays.equals(cell, cellBefore)) {
                call.problem("the cell array was written: " + Arrays.toString(cell));
            }
        }

        /** Coordinates from element {@code from} on are bit for bit as they were (every NaN alike). */
        void expectSameCoords(Call call, int from, String when) {
            if (coords == null) {
                return;
            }
            for (int i = Math.max(from, 0); i < coords.length; ++i) {
                if (Double.doubleToLongBits(coords[i]) != Double.doubleToLongBits(coordsBefore[i])) {
                    call.problem(when + ": coordinate " + i + " changed from " + coordsBefore[i] + " to " + coords[i]);
                    return;
                }
            }
        }

        /**
         * The documented result of an accepted request that returned {@code count}.
         * {@code known}: the catalogue holds the group and setting.
         */
        void expectResult(Call call, boolean known, int spaceGroup, int count) {
            int read = Math.max(atoms, 0);
            expectSameCell(call);
            if (!known) {
                // An unknown group or setting leaves everything exactly as it was.
                call.expect(count == atoms, "unknown setting: count " + atoms + " became " + count);
                expectUntouched(call, "unknown setting");
                return;
            }
            if (atoms <= 0) {
                call.expect(count == 0, "count " + atoms + " in a known setting came back as " + count + ", not 0");
                expectUntouched(call, "no atoms");
                return;
            }
            if (count < atoms || count > 1000 || count > labels.length || count > coords.length / 3
                    || count / 192 > atoms) {
                call.problem("impossible count " + count + " for " + atoms + " atoms");
                return;
            }
            if (spaceGroup == 1) {
                call.expect(count == atoms, "P1 changed the count from " + atoms + " to " + count);
            }
            for (int i = count; i < labels.length; ++i) {
                if (labels[i] != labelsBefore[i]) {
                    call.problem("label " + i + " beyond the result of " + count + " was written");
                    break;
                }
            }
            expectSameCoords(call, 3 * count, "beyond the result of " + count);
            expectLabelRuns(call, read, count);
            boolean tame = true;
            for (int i = 0; i < 3 * read; ++i) {
                tame &= Math.abs(coordsBefore[i]) <= 1e15;
            }
            if (tame) {
                for (int i = 0; i < 3 * count; ++i) {
                    if (!(coords[i] >= 0.0 && coords[i] < 1.0)) {
                        call.problem("coordinate " + i + " of the cell is " + coords[i] + ", outside [0, 1)");
                        break;
                    }
                }
                // The first atom is the first input atom, wrapped.
                for (int axis = 0; axis < 3; ++axis) {
                    double in = coordsBefore[axis];
                    if (Math.abs(in) <= 1e6) {
                        double shift = coords[axis] - in;
                        call.expect(Math.abs(shift - Math.rint(shift)) <= 1e-9,
                                "the first atom's coordinate " + axis + " is " + coords[axis] + " for input " + in);
                    }
                }
            }
        }

        /** Labels come back grouped by input atom, in input order, each as an input label's own object. */
        private void expectLabelRuns(Call call, int read, int count) {
            Set<String> inputObjects = Collections.newSetFromMap(new IdentityHashMap<>());
            inputObjects.addAll(Arrays.asList(labelsBefore).subList(0, read));
            for (int i = 0; i < count; ++i) {
                if (!inputObjects.contains(labels[i])) {
                    call.problem("label " + i + " of the cell is a new object, not an input label");
                    return;
                }
            }
            List<String> in = collapse(Arrays.asList(labelsBefore).subList(0, read));
            List<String> out = collapse(Arrays.asList(labels).subList(0, count));
            if (!in.equals(out)) {
                call.problem("labels do not come back grouped by input atom");
            }
        }

        private static List<String> collapse(List<String> labels) {
            List<String> runs = new ArrayList<>();
            for (String label : labels) {
                if (runs.isEmpty() || !Objects.equals(runs.get(runs.size() - 1), label)) {
                    runs.add(label);
                }
            }
            return runs;
        }

        void fingerprint(Digest digest) {
            digest.put(cell).put(labels).put(coords);
        }
    }

    static String quote(String text) {
        return text == null ? "null" : '"' + text + '"';
    }

    // -----------------------------------------------------------------------
    // Current edition

    static final class CurrentLattice extends Call {
        final int spaceGroup;
        final int choice;
        final int cellSystem;
        final Object vantor;
        final LatticeArrays arrays;
        int[] fieldsAfter;

        CurrentLattice(Context context, long seed, Gen gen) {
            super(context, seed);
            spaceGroup = gen.spaceGroup();
            choice = gen.choice();
            cellSystem = gen.random.nextInt();
            int atoms = gen.atomCount();
            vantor = context.current().newVantor(spaceGroup, choice, cellSystem, atoms);
            arrays = new LatticeArrays(gen, atoms);
        }

        @Override
        Kind kind() {
            return Kind.CURRENT_LATTICE;
        }

        @Override
        String describe() {
            return "group " + spaceGroup + ", choice " + choice + ", " + arrays.describe();
        }

        @Override
        void invoke() throws Throwable {
            context.current().makeLatticeC(vantor, arrays.cell, arrays.labels, arrays.coords);
        }

        @Override
        void check() {
            fieldsAfter = context.current().fields(vantor);
            expect(fieldsAfter[0] == spaceGroup && fieldsAfter[1] == choice && fieldsAfter[2] == cellSystem,
                    "nSPG, nChoice or cellSystem changed: " + Arrays.toString(fieldsAfter));
            judgeLattice(this, arrays, context.known(spaceGroup, choice), spaceGroup, fieldsAfter[3], null);
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(fieldsAfter);
            arrays.fingerprint(digest);
        }
    }

    /**
     * The verdict on a lattice request of either edition. {@code countFault}
     * is a refusal the edition makes about its count array, or null.
     */
    static void judgeLattice(Call call, LatticeArrays arrays, boolean known, int spaceGroup, int count,
                             String countFault) {
        boolean nullInput = arrays.anyNullArray() || arrays.nullLabel();
        String argumentFault = arrays.argumentFault();
        if (countFault != null) {
            argumentFault = argumentFault == null ? countFault : argumentFault + ", " + countFault;
        }
        if (call.thrown != null) {
            if (call.thrownIsOneOf(IllegalArgumentException.class, NullPointerException.class)) {
                if (call.thrown instanceof NullPointerException) {
                    call.expect(nullInput, "NullPointerException without a null array or label");
                } else {
                    call.expect(argumentFault != null || (known && arrays.atoms > 0),
                            "IllegalArgumentException for a request within every limit: " + call.thrown.getMessage());
                }
            }
            call.expect(count == arrays.atoms, "refused, but the count changed from " + arrays.atoms + " to " + count);
            arrays.expectUntouched(call, "refused");
            return;
        }
        if (nullInput || argumentFault != null) {
            call.problem("accepted although it must be refused: " + (nullInput ? "null input " : "") + argumentFault);
            return;
        }
        arrays.expectResult(call, known, spaceGroup, count);
    }

    static final class Choices extends Call {
        final int spaceGroup;
        final Object vantor;
        int answer;
        int[] fieldsAfter;

        Choices(Context context, long seed, Gen gen) {
            super(context, seed);
            spaceGroup = gen.spaceGroup();
            vantor = context.current().newVantor(spaceGroup, gen.choice(), gen.random.nextInt(), gen.atomCount());
        }

        @Override
        Kind kind() {
            return Kind.CHOICES;
        }

        @Override
        String describe() {
            return "group " + spaceGroup;
        }

        @Override
        void invoke() throws Throwable {
            int[] before = context.current().fields(vantor);
            answer = context.current().getNumberOfChoice(vantor);
            fieldsAfter = context.current().fields(vantor);
            expect(Arrays.equals(before, fieldsAfter), "getNumberOfChoice changed a field");
        }

        @Override
        void check() {
            if (thrown != null) {
                problem("getNumberOfChoice threw " + thrown);
                return;
            }
            boolean known = spaceGroup >= 1 && spaceGroup <= 230;
            expect(known ? answer >= 1 && answer <= 3 && answer == context.settings()[spaceGroup] : answer == 0,
                    "getNumberOfChoice answered " + answer);
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(answer).put(fieldsAfter);
        }
    }

    static final class Placeholders extends Call {
        final Object vantor;
        final String symbol;
        final int value;
        Object hm;
        int spg;
        int lattice;

        Placeholders(Context context, long seed, Gen gen) {
            super(context, seed);
            vantor = context.current().newVantor(gen.spaceGroup(), gen.choice(), 0, gen.atomCount());
            symbol = gen.chance(0.3) ? null : gen.chance(0.5) ? gen.pick(Gen.LONG_LABELS) : "F m -3 m";
            value = gen.spaceGroup();
        }

        @Override
        Kind kind() {
            return Kind.PLACEHOLDERS;
        }

        @Override
        String describe() {
            return "symbol " + quote(symbol) + ", value " + value;
        }

        @Override
        void invoke() throws Throwable {
            hm = context.current().getHMfromSPG(vantor);
            spg = context.current().getSPGfromHM(vantor, symbol);
            lattice = context.current().getLatticeType(vantor, value);
        }

        @Override
        void check() {
            if (thrown != null) {
                problem("a placeholder threw " + thrown);
                return;
            }
            expect(hm == null && spg == 0 && lattice == 0, "placeholders answered " + hm + ", " + spg + ", " + lattice);
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(hm == null ? 0 : 1).put(spg).put(lattice);
        }
    }

    /** The current edition in a loader whose initVantor never ran. */
    static final class BeforeInit extends Call {
        final boolean query;
        final Object vantor;
        final int[] fieldsBefore;
        final LatticeArrays arrays;
        int[] fieldsAfter;

        BeforeInit(Context context, long seed, Gen gen) {
            super(context, seed);
            query = gen.chance(0.3);
            vantor = context.beforeInit().newVantor(gen.spaceGroup(), gen.choice(), gen.random.nextInt(),
                    gen.atomCount());
            fieldsBefore = context.beforeInit().fields(vantor);
            arrays = new LatticeArrays(gen, fieldsBefore[3]);
        }

        @Override
        Kind kind() {
            return Kind.BEFORE_INIT;
        }

        @Override
        String describe() {
            return (query ? "getNumberOfChoice" : "makeLatticeC, " + arrays.describe()) + ", fields "
                    + Arrays.toString(fieldsBefore);
        }

        @Override
        void invoke() throws Throwable {
            if (query) {
                context.beforeInit().getNumberOfChoice(vantor);
            } else {
                context.beforeInit().makeLatticeC(vantor, arrays.cell, arrays.labels, arrays.coords);
            }
        }

        @Override
        void check() {
            fieldsAfter = context.beforeInit().fields(vantor);
            if (thrown == null) {
                problem("returned before initVantor instead of throwing IllegalStateException");
            } else {
                thrownIsOneOf(IllegalStateException.class);
            }
            expect(Arrays.equals(fieldsBefore, fieldsAfter), "a field changed: " + Arrays.toString(fieldsAfter));
            arrays.expectUntouched(this, "before initVantor");
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(fieldsAfter);
            arrays.fingerprint(digest);
        }
    }

    // -----------------------------------------------------------------------
    // Legacy edition

    static final class LegacyLattice extends Call {
        final int spaceGroup;
        final int choice;
        final int[] count;
        final int[] countBefore;
        final Object unused;
        final Object unusedCopy;
        final LatticeArrays arrays;

        LegacyLattice(Context context, long seed, Gen gen) {
            super(context, seed);
            spaceGroup = gen.spaceGroup();
            choice = gen.choice();
            int atoms = gen.atomCount();
            double p = gen.random.nextDouble();
            count = p < 0.03 ? null : p < 0.06 ? new int[0] : new int[p < 0.9 ? 1 : gen.between(2, 3)];
            if (count != null) {
                for (int i = 0; i < count.length; ++i) {
                    count[i] = i == 0 ? atoms : gen.random.nextInt();
                }
            }
            countBefore = count == null ? null : count.clone();
            arrays = new LatticeArrays(gen, count != null && count.length > 0 ? atoms : 0);
            unused = switch (gen.random.nextInt(6)) {
                case 0 -> null;
                case 1 -> "not read";
                case 2 -> new int[] {7, 8, 9};
                case 3 -> new Object();
                case 4 -> arrays.labels;
                default -> Integer.valueOf(gen.random.nextInt());
            };
            unusedCopy = unused instanceof int[] values ? values.clone() : unused;
        }

        @Override
        Kind kind() {
            return Kind.LEGACY_LATTICE;
        }

        @Override
        String describe() {
            return "group " + spaceGroup + ", choice " + choice + ", count " + Arrays.toString(countBefore) + ", "
                    + arrays.describe();
        }

        @Override
        void invoke() throws Throwable {
            Editions.Legacy legacy = context.legacy();
            legacy.makeLatticeC(spaceGroup, choice, count, unused, arrays.labels, arrays.cell, arrays.coords);
        }

        @Override
        void check() {
            String countFault = count == null ? null : count.length == 0 ? "empty count array" : null;
            if (count == null) {
                // A null count array is a null input: it must give NullPointerException.
                if (thrown == null) {
                    problem("accepted a null count array");
                } else if (thrownIsOneOf(NullPointerException.class, IllegalArgumentException.class)) {
                    arrays.expectUntouched(this, "refused");
                }
                return;
            }
            if (count.length > 1) {
                expect(Arrays.equals(Arrays.copyOfRange(count, 1, count.length),
                        Arrays.copyOfRange(countBefore, 1, count.length)), "count elements beyond 0 were written");
            }
            if (unused instanceof int[] values) {
                expect(Arrays.equals(values, (int[]) unusedCopy), "the unused argument was written");
            }
            int after = count.length > 0 ? count[0] : arrays.atoms;
            if (countFault != null && thrown == null) {
                problem("accepted an empty count array");
                return;
            }
            judgeLattice(this, arrays, context.known(spaceGroup, choice), spaceGroup, after, countFault);
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(count);
            arrays.fingerprint(digest);
        }
    }

    static final class ReadCif extends Call {
        final CifFixtures.Fixture fixture;
        final String path;
        final int[] count;
        final int[] spaceGroup;
        final int[] choice;
        final double[] lengths;
        final double[] angles;
        final String[] labels;
        final double[] coords;
        private final Object[] before;

        ReadCif(Context context, long seed, Gen gen) {
            super(context, seed);
            fixture = gen.pick(context.fixtures().all());
            path = gen.chance(0.03) ? null : fixture.path();
            count = scalarArray(gen);
            spaceGroup = scalarArray(gen);
            choice = scalarArray(gen);
            lengths = cellArray(gen);
            angles = cellArray(gen);
            int expected = fixture.atoms() != null ? fixture.atoms() : gen.between(0, 3);
            labels = gen.chance(0.02) ? null : new String[gen.arrayLength(expected, 1)];
            if (labels != null) {
                for (int i = 0; i < labels.length; ++i) {
                    labels[i] = gen.chance(0.2) ? null : "old" + i;
                }
            }
            coords = gen.chance(0.02) ? null : new double[gen.arrayLength(expected, 3)];
            if (coords != null) {
                for (int i = 0; i < coords.length; ++i) {
                    coords[i] = gen.chance(0.05) ? Double.NaN : -1.0 - i;
                }
            }
            before = new Object[] {clone(count), clone(spaceGroup), clone(choice), clone(lengths), clone(angles),
                labels == null ? null : labels.clone(), clone(coords)};
        }

        private static int[] scalarArray(Gen gen) {
            double p = gen.random.nextDouble();
            int[] array = p < 0.02 ? null : p < 0.05 ? new int[0] : new int[p < 0.9 ? 1 : gen.between(2, 3)];
            if (array != null) {
                for (int i = 0; i < array.length; ++i) {
                    array[i] = gen.random.nextInt();
                }
            }
            return array;
        }

        private static double[] cellArray(Gen gen) {
            double p = gen.random.nextDouble();
            int length = p < 0.02 ? -1 : p < 0.06 ? gen.between(0, 2) : gen.between(3, 5);
            if (length < 0) {
                return null;
            }
            double[] array = new double[length];
            for (int i = 0; i < length; ++i) {
                array[i] = -100.0 - i;
            }
            return array;
        }

        private static int[] clone(int[] a) {
            return a == null ? null : a.clone();
        }

        private static double[] clone(double[] a) {
            return a == null ? null : a.clone();
        }

        @Override
        Kind kind() {
            return Kind.READ_CIF;
        }

        @Override
        String describe() {
            return "file " + fixture.name() + (path == null ? " as a null path" : "") + ", arrays " + len(count) + " "
                    + len(spaceGroup) + " " + len(choice) + " " + len(lengths) + " " + len(angles) + " "
                    + (labels == null ? "null" : labels.length) + " " + len(coords);
        }

        private static String len(Object array) {
            if (array == null) {
                return "null";
            }
            return Integer.toString(array instanceof int[] a ? a.length : ((double[]) array).length);
        }

        @Override
        void invoke() throws Throwable {
            context.legacy().readCIF(path, count, spaceGroup, choice, lengths, angles, labels, coords);
        }

        private boolean same(int index) {
            Object was = before[index];
            return switch (index) {
                case 0 -> Arrays.equals(count, (int[]) was);
                case 1 -> Arrays.equals(spaceGroup, (int[]) was);
                case 2 -> Arrays.equals(choice, (int[]) was);
                case 3 -> Arrays.equals(lengths, (double[]) was);
                case 4 -> Arrays.equals(angles, (double[]) was);
                case 5 -> labels == null || sameRefs(labels, (String[]) was, 0);
                default -> Arrays.equals(coords, (double[]) was);
            };
        }

        private static boolean sameRefs(String[] now, String[] was, int from) {
            for (int i = Math.max(from, 0); i < now.length; ++i) {
                if (now[i] != was[i]) {
                    return false;
                }
            }
            return true;
        }

        private static boolean sameBits(double[] now, double[] was, int from) {
            for (int i = Math.max(from, 0); i < now.length; ++i) {
                if (Double.doubleToLongBits(now[i]) != Double.doubleToLongBits(was[i])) {
                    return false;
                }
            }
            return true;
        }

        private static final String[] NAMES = {"count", "space group", "setting", "lengths", "angles", "labels",
            "coords"};

        private void expectSame(String when, int... indices) {
            for (int index : indices) {
                expect(same(index), when + ": the " + NAMES[index] + " array was written");
            }
        }

        /** Elements beyond 0 of the scalar arrays and beyond 2 of the cell arrays are never written. */
        private void expectTailsUntouched() {
            int[][] scalars = {count, spaceGroup, choice};
            for (int k = 0; k < 3; ++k) {
                int[] was = (int[]) before[k];
                expect(Arrays.equals(Arrays.copyOfRange(scalars[k], 1, was.length), Arrays.copyOfRange(was, 1, was.length)),
                        "the " + NAMES[k] + " array was written beyond element 0");
            }
            double[][] cells = {lengths, angles};
            for (int k = 0; k < 2; ++k) {
                expect(sameBits(cells[k], (double[]) before[3 + k], 3), "the " + NAMES[3 + k] + " array was written beyond element 2");
            }
        }

        @Override
        void check() {
            boolean nullInput = path == null || count == null || spaceGroup == null || choice == null || lengths == null
                    || angles == null || labels == null || coords == null;
            boolean shortInput = !nullInput && (count.length == 0 || spaceGroup.length == 0 || choice.length == 0
                    || lengths.length < 3 || angles.length < 3);
            if (nullInput || shortInput) {
                if (thrown == null) {
                    problem("accepted a " + (nullInput ? "null" : "short") + " argument");
                } else if (thrownIsOneOf(nullInput ? NullPointerException.class : IllegalArgumentException.class,
                        IllegalArgumentException.class)) {
                    expectSame("refused", 0, 1, 2, 3, 4, 5, 6);
                }
                return;
            }
            if (thrown != null) {
                if (!thrownIsOneOf(IllegalArgumentException.class)) {
                    return;
                }
                // Arrays too short for the atoms read: nothing written.
                expectSame("refused for short arrays", 0, 1, 2, 3, 4, 5, 6);
                Integer atoms = fixture.atoms();
                expect(atoms == null || labels.length < atoms || coords.length / 3 < atoms,
                        "refused although the arrays hold the " + atoms + " atoms of the file");
                expectTailsUntouched();
                return;
            }
            expectTailsUntouched();
            int read = count[0];
            if (read <= 0) {
                expectSame("count " + read, 5, 6);
            }
            if (fixture.fails()) {
                expect(read == -1, "a file that cannot be read gave count " + read);
                if (fixture.missing()) {
                    expect(spaceGroup[0] == 0 && choice[0] == 0 && lengths[0] == 0 && lengths[1] == 0 && lengths[2] == 0
                                    && angles[0] == 0 && angles[1] == 0 && angles[2] == 0,
                            "a missing file gave non-zero scalars or cell values");
                }
                return;
            }
            if (read < -1 || read > 1000 || read > labels.length || read > coords.length / 3) {
                problem("impossible count " + read);
                return;
            }
            for (int i = 0; i < read; ++i) {
                if (labels[i] == null || Gen.modifiedUtf8Length(labels[i]) > 8) {
                    problem("label " + i + " read as " + quote(labels[i]));
                    break;
                }
            }
            expect(sameRefs(labels, (String[]) before[5], Math.max(read, 0)), "labels beyond the count were written");
            expect(sameBits(coords, (double[]) before[6], 3 * Math.max(read, 0)), "coordinates beyond the count were written");
            if (fixture.atoms() == null) {
                return;
            }
            expect(read == fixture.atoms(), "count " + read + ", the file has " + fixture.atoms());
            expect(spaceGroup[0] == fixture.spaceGroup(), "space group " + spaceGroup[0] + ", the file has " + fixture.spaceGroup());
            expect(choice[0] == fixture.choice(), "setting " + choice[0] + ", the file has " + fixture.choice());
            expect(Arrays.equals(Arrays.copyOf(lengths, 3), fixture.lengths()), "lengths " + Arrays.toString(lengths));
            expect(Arrays.equals(Arrays.copyOf(angles, 3), fixture.angles()), "angles " + Arrays.toString(angles));
            if (read == fixture.atoms()) {
                expect(Arrays.equals(Arrays.copyOf(labels, read), fixture.labels()), "labels differ from the file's");
                expect(Arrays.equals(Arrays.copyOf(coords, 3 * read), fixture.coords()), "coordinates differ from the file's");
            }
        }

        @Override
        void fingerprint(Digest digest) {
            digest.put(count).put(spaceGroup).put(choice).put(lengths).put(angles).put(labels).put(coords);
        }
    }
}
