package soak;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;

/**
 * One edition's {@code jp.nelvaro.vantor.Vantor} in a loader of its own, so
 * that both editions' classes, which share a name, live in one JVM. The
 * class's {@code System.loadLibrary("OrrinVantor")} resolves through
 * {@link #findLibrary} to this edition's library and no other.
 */
final class EditionLoader extends URLClassLoader {
    static final String CLASS_NAME = "jp.nelvaro.vantor.Vantor";
    private static final String LIBRARY_NAME = "OrrinVantor";

    private final String library;

    private EditionLoader(String name, URL classes, String library) {
        super(name, new URL[] {classes}, EditionLoader.class.getClassLoader());
        this.library = library;
    }

    static EditionLoader of(String name, Path classes, Path library) {
        try {
            return new EditionLoader(name, classes.toAbsolutePath().toUri().toURL(),
                    library.toAbsolutePath().toString());
        } catch (MalformedURLException e) {
            throw new UncheckedIOException(new IOException(e));
        }
    }

    @Override
    protected String findLibrary(String libname) {
        return LIBRARY_NAME.equals(libname) ? library : null;
    }

    /** The edition's Vantor class, initialised, which loads the library. */
    Class<?> vantorClass() throws ClassNotFoundException {
        Class<?> type = Class.forName(CLASS_NAME, true, this);
        if (type.getClassLoader() != this) {
            throw new IllegalStateException(CLASS_NAME + " came from " + type.getClassLoader()
                    + ": it must not be on the soak's own class path");
        }
        return type;
    }
}
