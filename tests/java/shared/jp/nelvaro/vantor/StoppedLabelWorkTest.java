package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The library's label class stopped by an exception, as Thread.stop or a
 * debugger stops it at any moment: in a JVM of its own (tag
 * throwing-label-work) with a test build of the library whose label class
 * throws when label 0 asks it to (tests/java/throwing-label-work). An
 * exception after place has begun stays pending and the count is not written;
 * the work is never redone on labels already overwritten. Only a class that
 * could not be entered (StackOverflowError before it stored anything) leaves
 * the work to plain JNI calls, and the request completes.
 */
@Tag("throwing-label-work")
class StoppedLabelWorkTest {
    private static final int ATOMS = 500;

    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    /** 500 general positions of P-1, two images each: atom a's images are elements 2a and 2a + 1. */
    private static Request generalInPOne(String mode) {
        String[] labels = new String[ATOMS];
        double[] xyz = new double[3 * ATOMS];
        for (int i = 0; i < ATOMS; ++i) {
            labels[i] = new String(i == 0 ? mode : "L" + i);
            xyz[3 * i] = 0.0011 + 0.0019 * i;
            xyz[3 * i + 1] = 0.21;
            xyz[3 * i + 2] = 0.37;
        }
        return Request.of(2, 1, 2 * ATOMS, labels, xyz);
    }

    private static void assertRunsToCompletion(Request r, String[] input) {
        r.run();
        assertEquals(2 * ATOMS, r.count);
        for (int j = 0; j < r.count; ++j) {
            assertSame(input[j / 2], r.labels[j], "label " + j);
        }
    }

    /**
     * Stopped once the images of atoms 499 down to 174 are stored: elements
     * 348 and on hold them, those below are as they were (a redo would have
     * read element 348, already L174, as atom 348's label), and numAtom or
     * the count element still says 500.
     */
    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"I@174", "S@174"})
    void anExceptionAfterPlaceHasBegunStaysPendingAndTheCountIsNotWritten(String mode) {
        Request r = generalInPOne(mode);
        String[] input = r.labels.clone();
        Throwable thrown = assertThrows(Throwable.class, r::run);
        assertSame(mode.startsWith("I") ? IllegalStateException.class : StackOverflowError.class, thrown.getClass());
        assertEquals(ATOMS, r.count, "count");
        for (int j = 0; j < 2 * ATOMS; ++j) {
            assertSame(j < 348 ? input[j] : input[j / 2], r.labels[j], "label " + j);
        }
    }

    @Test
    void anExceptionInCheckStaysPendingWithNothingChanged() {
        Request r = generalInPOne("C@throw");
        Request.Snapshot before = r.snapshot();
        IllegalStateException e = assertThrows(IllegalStateException.class, r::run);
        assertEquals("check stopped", e.getMessage());
        r.assertUnchanged(before);
    }

    /** StackOverflowError from check, or from place before its first store: plain JNI calls finish the work. */
    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"C@SOE", "P@SOE"})
    void aClassThatCouldNotBeEnteredLeavesTheWorkToPlainCalls(String mode) {
        Request r = generalInPOne(mode);
        String[] input = r.labels.clone();
        assertRunsToCompletion(r, input);
    }

    /** The requests after a stopped one are as they always are. */
    @Test
    void aRequestAfterAStoppedOneCompletes() {
        assertThrows(IllegalStateException.class, generalInPOne("I@3")::run);
        Request r = generalInPOne("L0");
        String[] input = r.labels.clone();
        assertRunsToCompletion(r, input);
    }
}
