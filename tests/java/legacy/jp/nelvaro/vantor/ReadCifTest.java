package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.Timeout;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class ReadCifTest {
    private static final double EPS = 1e-12;

    @Test
    void missingFileGivesMinusOneAndLeavesTheAtomsAlone() {
        CifRead r = new CifRead(CifRead.fixturePath("no_such_file.cif"), 4).read();
        assertEquals(-1, r.count[0]);
        // What a failed read reports besides the count: the zeros it started from.
        assertEquals(0, r.spaceGroup[0]);
        assertEquals(0, r.choice[0]);
        assertArrayEquals(new double[3], r.lengths);
        assertArrayEquals(new double[3], r.angles);
        assertArrayEquals(new String[] {"unused", "unused", "unused", "unused"}, r.labels);
        double[] untouched = new double[12];
        Arrays.fill(untouched, 42.0);
        assertArrayEquals(untouched, r.coords);
    }

    @Test
    void readFailingPartWayGivesZerosNotAHalfReadCell(@TempDir Path folder) throws IOException {
        // The atom-site loop's last row lacks a value: every row could be shifted.
        Path file = Files.writeString(folder.resolve("ragged.cif"), "data_x\n_cell_length_a 7.5\n"
                + "_cell_angle_beta 101\n_symmetry_Int_Tables_number 14\nloop_\n_atom_site_label\n"
                + "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nA1 0.1 0.2 0.3\nA2 0.4 0.5\n");
        CifRead r = new CifRead(file.toString(), 2).read();
        assertEquals(-1, r.count[0]);
        assertEquals(0, r.spaceGroup[0]);
        assertArrayEquals(new double[3], r.lengths);
        assertArrayEquals(new double[3], r.angles);
        assertArrayEquals(new String[] {"unused", "unused"}, r.labels);
    }

    /** Only a regular file is read: a FIFO without a writer, a device, a directory fail at once. */
    @Test
    @Timeout(20)
    void onlyARegularFileIsRead(@TempDir Path folder) throws IOException, InterruptedException {
        Path fifo = folder.resolve("pipe.cif");
        Process mkfifo = new ProcessBuilder("mkfifo", fifo.toString()).inheritIO().start();
        assertEquals(0, mkfifo.waitFor());
        for (String path : new String[] {fifo.toString(), "/dev/zero", "/dev/null", folder.toString()}) {
            CifRead r = new CifRead(path, 2).read();
            assertEquals(-1, r.count[0], path);
            assertArrayEquals(new String[] {"unused", "unused"}, r.labels, path);
        }
    }

    @Test
    void pathBeyondTheBasicPlaneOpens(@TempDir Path folder) throws IOException {
        Path copy = Files.copy(Path.of(CifRead.fixturePath("rutile.cif")),
                folder.resolve("rutile \ud834\udd1e \ud83d\ude00.cif"));
        CifRead r = new CifRead(copy.toString(), 2).read();
        assertEquals(2, r.count[0]);
        assertEquals(136, r.spaceGroup[0]);
    }

    /** A path with a lone surrogate names no file that Java could have meant: refused. */
    @Test
    void pathWithALoneSurrogateIsRefused(@TempDir Path folder) throws IOException {
        Files.copy(Path.of(CifRead.fixturePath("rutile.cif")), folder.resolve("r?.cif"));
        for (String name : new String[] {"r\ud834.cif", "r\udd1e.cif"}) {
            CifRead r = new CifRead(folder + "/" + name, 2).read();
            assertEquals(-1, r.count[0], name);
        }
    }

    /** Rutile alone, and rutile as the first structure among other blocks, which give nothing. */
    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"rutile.cif", "two_structures.cif"})
    void rutileReadsEveryValue(String file) {
        CifRead r = CifRead.fixture(file).read();
        assertEquals(2, r.count[0]);
        assertEquals(136, r.spaceGroup[0]);
        assertEquals(1, r.choice[0]);
        assertArrayEquals(new double[] {4.594, 4.594, 2.959}, r.lengths, EPS);
        assertArrayEquals(new double[] {90, 90, 90}, r.angles, EPS);
        assertArrayEquals(new String[] {"Ti1", "O1", "unused"}, Arrays.copyOf(r.labels, 3));
        assertArrayEquals(new double[] {0, 0, 0, 0.3053, 0.3053, 0, 42}, Arrays.copyOf(r.coords, 7), EPS);
    }

    @Test
    void pathWithCharactersBeyondAsciiOpens(@TempDir Path folder) throws IOException {
        Path copy = Files.copy(Path.of(CifRead.fixturePath("rutile.cif")), folder.resolve("r\u00fctil \u20ac.cif"));
        CifRead r = new CifRead(copy.toString(), 2).read();
        assertEquals(2, r.count[0]);
        assertEquals(136, r.spaceGroup[0]);
    }

    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"rutile.cif", "two_structures.cif"})
    void rutileExpandsToSixAtoms(String file) {
        CifRead r = CifRead.fixture(file).read();
        Request l = r.toRequest().run();
        assertEquals(6, l.count);
        assertArrayEquals(new String[] {"Ti1", "Ti1", "O1", "O1", "O1", "O1"}, Arrays.copyOf(l.labels, 6));
        l.assertInCell();
    }

    @Test
    void currentTagNamesAndOriginChoiceTwo() {
        CifRead r = CifRead.fixture("silicon_origin_choice_2.cif").read();
        assertEquals(1, r.count[0]);
        assertEquals(227, r.spaceGroup[0]);
        assertEquals(2, r.choice[0]);
        assertArrayEquals(new double[] {5.431, 5.431, 5.431}, r.lengths, EPS);
        assertEquals("Si1", r.labels[0]);
        Request l = r.toRequest().run();
        assertEquals(8, l.count);
        assertArrayEquals(new double[] {0.125, 0.125, 0.125}, l.position(0), EPS);
        l.assertInCell();
    }

    /**
     * The file's operation list decides the setting: a catalogue choice, a code 1000 + h of
     * the Hall list's other settings, or 0 for a setting outside both, which is not expanded.
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "origin_choice_from_operations.cif, 48, 2, 8",
        "number_from_operations.cif,        14, 1, 4",
        "setting_not_in_catalogue.cif,      14, 1082, 4",
        "setting_outside_the_list.cif,      2, 0, 1",
    })
    void operationListDecidesTheSetting(String file, int spaceGroup, int choice, int cellAtoms) {
        CifRead r = CifRead.fixture(file).read();
        assertEquals(1, r.count[0]);
        assertEquals(spaceGroup, r.spaceGroup[0]);
        assertEquals(choice, r.choice[0]);
        Request l = r.toRequest();
        Request.Snapshot before = l.snapshot();
        l.run();
        assertEquals(cellAtoms, l.count);
        if (choice == 0) {
            l.assertUnchanged(before);
        }
    }

    @Test
    void bytesThatAreNotTextArriveAsQuestionMarks() {
        CifRead r = CifRead.fixture("labels_not_text.cif").read();
        assertEquals(6, r.count[0]);
        // Made in the JVM from their bytes, or by NewStringUTF (the plain
        // label class's run): the same text, the three-byte form and the NUL
        // of modified UTF-8 included.
        assertArrayEquals(new String[] {"Fe?", "X????", "\u00c5\u00f6", "LongLabe", "\u20ac1", "A\u0000"},
                Arrays.copyOf(r.labels, 6));
        assertArrayEquals(new double[] {0.4, 0.4, 0.4}, Arrays.copyOfRange(r.coords, 9, 12), EPS);
    }

    @Test
    void emptyFileHasNoAtomsAndSettingOne() {
        CifRead r = CifRead.fixture("empty.cif");
        r.labels = new String[1];
        r.read();
        assertEquals(0, r.count[0]);
        assertEquals(0, r.spaceGroup[0]);
        assertEquals(1, r.choice[0]);
        assertArrayEquals(new double[3], r.lengths);
        assertArrayEquals(new String[1], r.labels);
        assertEquals(42.0, r.coords[0]);
    }

    static Stream<Arguments> arraysTooShortForTheAtoms() {
        return Stream.of(
                Arguments.of("one label for two atoms", 1, 6),
                Arguments.of("coordinates one short", 2, 5),
                Arguments.of("empty label and coordinate arrays", 0, 0));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("arraysTooShortForTheAtoms")
    void arraysTooShortAreRefusedWithNothingWritten(String name, int labelRoom, int coordRoom) {
        CifRead r = CifRead.fixture("rutile.cif");
        r.labels = Arrays.copyOf(r.labels, labelRoom);
        r.coords = Arrays.copyOf(r.coords, coordRoom);
        Object[] before = r.snapshot();
        assertThrows(IllegalArgumentException.class, r::read);
        r.assertUnchanged(before);
    }

    static Stream<Arguments> refusedBeforeReading() {
        return Stream.of(
                refusal("null path", NullPointerException.class, r -> r.path = null),
                refusal("null count array", NullPointerException.class, r -> r.count = null),
                refusal("null space-group array", NullPointerException.class, r -> r.spaceGroup = null),
                refusal("null setting array", NullPointerException.class, r -> r.choice = null),
                refusal("null cell lengths", NullPointerException.class, r -> r.lengths = null),
                refusal("null cell angles", NullPointerException.class, r -> r.angles = null),
                refusal("null label array", NullPointerException.class, r -> r.labels = null),
                refusal("null coordinate array", NullPointerException.class, r -> r.coords = null),
                refusal("empty count array", IllegalArgumentException.class, r -> r.count = new int[0]),
                refusal("empty space-group array", IllegalArgumentException.class, r -> r.spaceGroup = new int[0]),
                refusal("empty setting array", IllegalArgumentException.class, r -> r.choice = new int[0]),
                refusal("two cell lengths", IllegalArgumentException.class, r -> r.lengths = new double[2]),
                refusal("two cell angles", IllegalArgumentException.class, r -> r.angles = new double[2]),
                refusal("lengths array as coordinate array", IllegalArgumentException.class, r -> r.coords = r.lengths),
                refusal("lengths array as angles array", IllegalArgumentException.class, r -> r.angles = r.lengths),
                refusal("angles array as coordinate array", IllegalArgumentException.class, r -> r.coords = r.angles),
                refusal("count array as space-group array", IllegalArgumentException.class,
                        r -> r.spaceGroup = r.count),
                refusal("count array as setting array", IllegalArgumentException.class, r -> r.choice = r.count),
                refusal("space-group array as setting array", IllegalArgumentException.class,
                        r -> r.choice = r.spaceGroup));
    }

    private static Arguments refusal(String name, Class<? extends Throwable> type, Consumer<CifRead> change) {
        return Arguments.of(name, type, change);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedBeforeReading")
    void refusedWithNothingWritten(String name, Class<? extends Throwable> type, Consumer<CifRead> change) {
        CifRead r = CifRead.fixture("rutile.cif");
        change.accept(r);
        Object[] before = r.snapshot();
        assertThrows(type, r::read);
        r.assertUnchanged(before);
    }

    /** Eight threads reading and expanding at once agree with serial calls. */
    @Test
    void readsAndExpansionsOnManyThreadsMatchSerialOnes() throws Exception {
        String[] files = {"rutile.cif", "silicon_origin_choice_2.cif", "labels_not_text.cif"};
        Concurrently.matchSerial(8, 100, thread -> {
            CifRead r = CifRead.fixture(files[thread % files.length]).read();
            Request l = r.toRequest().run();
            return new Object[] {r.snapshot(), l.count, l.labels, l.coords};
        });
    }
}
