package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The two routes of the labels: the library's own LabelWork class, which it
 * defines in the bootstrap loader, and plain JNI calls. One test JVM has a
 * LabelWork of the tests' own, without its methods, on the bootstrap class
 * path (vantor.labelWorkAbsent): there every request takes the plain route,
 * and the whole suite runs again on it. This class runs first there.
 */
@Order(1)
class LabelRouteTest {
    private static final String NAME = "jp.nelvaro.orrinvantor.LabelWork";
    private static final boolean ABSENT = Boolean.getBoolean("vantor.labelWorkAbsent");

    @BeforeAll
    static void prepare() throws ClassNotFoundException {
        if (ABSENT) {
            Class.forName(NAME, true, null);  // before the library's first request
        }
        Edition.prepare();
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
    void theBootstrapLoaderHoldsTheClassThatTheLabelsTake() throws ReflectiveOperationException {
        generalInPOne(10).run();
        Class<?> work = Class.forName(NAME, false, null);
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
