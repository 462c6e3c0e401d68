package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * A Vantor class without cellSystem: initVantor leaves NoSuchFieldError and
 * the cache stays unusable. The class is loaded apart from the real one, in a
 * JVM of its own (tag missing-field), since a JVM binds the library to one
 * class loader only.
 */
@Tag("missing-field")
class MissingFieldTest {
    private static Throwable thrownBy(Method method, Object target, Object... args) {
        InvocationTargetException e = assertThrows(InvocationTargetException.class, () -> method.invoke(target, args));
        return e.getCause();
    }

    @Test
    void failedLookupLeavesItsErrorAndTheCacheUnusable() throws Exception {
        URL classes = Path.of(System.getProperty("vantor.missingFieldClasses")).toUri().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Class<?> type = Class.forName("jp.nelvaro.vantor.Vantor", true, loader);
            Method init = type.getMethod("initVantor");
            Method choices = type.getMethod("getNumberOfChoice");
            Method lattice = type.getMethod("makeLatticeC", double[].class, String[].class, double[].class);

            assertInstanceOf(NoSuchFieldError.class, thrownBy(init, null));
            Object vantor = type.getConstructor().newInstance();
            type.getField("nSPG").setInt(vantor, 7);
            assertInstanceOf(IllegalStateException.class, thrownBy(choices, vantor));

            type.getField("numAtom").setInt(vantor, 1);
            String[] labels = {"Na"};
            double[] coords = {0.25, 0.25, 0.25};
            assertInstanceOf(IllegalStateException.class,
                    thrownBy(lattice, vantor, new double[] {5, 5, 5}, labels, coords));
            assertEquals(1, type.getField("numAtom").getInt(vantor));
            assertArrayEquals(new double[] {0.25, 0.25, 0.25}, coords);

            // A second try fails the same way.
            assertInstanceOf(NoSuchFieldError.class, thrownBy(init, null));
        }
    }
}
