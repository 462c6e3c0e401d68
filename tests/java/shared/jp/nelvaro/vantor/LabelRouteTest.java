package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The two routes of the labels: the library's own label class, which it
 * defines in the bootstrap loader under a name that ends in a digest of its
 * bytes (vantor.labelWorkNameFile holds it), and plain JNI calls. One test
 * JVM loads a build of the library whose label class lacks its methods
 * (vantor.labelWorkAbsent): there every request takes the plain route, and
 * the whole suite runs again on it. In the main one, a foreign class of the
 * plain name jp.nelvaro.orrinvantor.LabelWork is on the bootstrap class path
 * (vantor.foreignLabelWork), loaded before the first request, and must never
 * be touched. This class runs first.
 */
@Order(1)
class LabelRouteTest {
    private static final String PLAIN_NAME = "jp.nelvaro.orrinvantor.LabelWork";
    private static final boolean ABSENT = Boolean.getBoolean("vantor.labelWorkAbsent");
    private static final boolean FOREIGN = Boolean.getBoolean("vantor.foreignLabelWork");

    @BeforeAll
    static void prepare() throws ClassNotFoundException {
        if (FOREIGN) {
            Class.forName(PLAIN_NAME, false, null);  // before the library's first request
        }
        Edition.prepare();
    }

    private static String labelWorkName() throws IOException {
        return Files.readString(Path.of(System.getProperty("vantor.labelWorkNameFile"))).trim();
    }

    /** {@code n} general positions of P-1, two images each. */
    private static Request generalInPOne(int n) {
        String[] labels = new String[n];
        double[] xyz = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            labels[i] = new String("L" + i);
            xyz[3 * i] = 0.013 + 0.0009 * i;
            xyz[3 * i + 1] = 0.21;
            xyz[3 * i + 2] = 0.37;
        }
        return Request.of(2, 1, 2 * n, labels, xyz);
    }

    @Test
    void theBootstrapLoaderHoldsTheClassThatTheLabelsTake() throws ReflectiveOperationException, IOException {
        generalInPOne(10).run();
        String name = labelWorkName();
        assertTrue(name.matches("jp\\.nelvaro\\.orrinvantor\\.LabelWork_[0-9a-f]{32}"), name);
        Class<?> work = Class.forName(name, false, null);
        assertNull(work.getClassLoader(), "defined in the bootstrap loader");
        if (ABSENT) {
            assertThrows(NoSuchMethodException.class, () -> work.getDeclaredMethod("check", String[].class, int.class));
            return;
        }
        Method check = work.getDeclaredMethod("check", String[].class, int.class);
        Method place = work.getDeclaredMethod("place", String[].class, byte[].class, int.class, int.class);
        assertNotNull(check);
        assertSame(void.class, place.getReturnType());
        assertEquals(0, work.getModifiers() & Modifier.PUBLIC, "not public: no application is meant to call it");
    }

    /**
     * A class of the plain name is never defined, looked up or initialized
     * by the library: absent where none was put, and the foreign one, where
     * it was, never initialized, while every label is right and a null one
     * refused on both routes.
     */
    @Test
    void aClassOfThePlainNameIsNeverTouched() throws ClassNotFoundException {
        everyImageGetsItsInputAtomsObject(64);
        anAtomWithManyImagesInEveryElement();
        for (int atoms : new int[] {1, 5}) {
            Request r = generalInPOne(atoms);
            r.labels[atoms - 1] = null;
            Request.Snapshot before = r.snapshot();
            assertThrows(NullPointerException.class, r::run, atoms + " atoms");
            r.assertUnchanged(before);
        }
        if (FOREIGN) {
            assertNotNull(Class.forName(PLAIN_NAME, false, null));
            assertNull(System.getProperty("vantor.foreignLabelWorkInitialized"), "the foreign class was initialized");
        } else {
            assertThrows(ClassNotFoundException.class, () -> Class.forName(PLAIN_NAME, false, null));
        }
    }

    /** Below, at and above the size from which the labels take LabelWork, and far above it. */
    @ParameterizedTest(name = "{0} atoms")
    @ValueSource(ints = {1, 3, 4, 5, 64, 500})
    void everyImageGetsItsInputAtomsObject(int atoms) {
        Request r = generalInPOne(atoms);
        String[] input = r.labels.clone();
        r.run();
        assertEquals(2 * atoms, r.count);
        for (int i = 0; i < r.count; ++i) {
            assertSame(input[i / 2], r.labels[i], "label " + i);
        }
    }

    /** The plain route stores an atom with many images by Arrays.fill; the result is the same. */
    @Test
    void anAtomWithManyImagesInEveryElement() {
        Request r = Request.of(225, 1, 400, new String[] {new String("G"), new String("O")},
                new double[] {0.11, 0.23, 0.37, 0, 0, 0}).run();
        assertEquals(196, r.count);
        for (int i = 0; i < r.count; ++i) {
            assertSame(i < 192 ? r.labels[0] : r.labels[192], r.labels[i], "label " + i);
        }
        assertEquals("O", r.labels[192]);
        assertEquals("unused", r.labels[196]);
    }
}
