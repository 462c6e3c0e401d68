package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;

import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * The library defines its own label class on the first request that needs
 * it. In a JVM of its own (tag first-label-work), that first request comes
 * at the end of a thread's stack: it completes or changes nothing, and the
 * requests after it, with stack to spare, are as they always are.
 */
@Tag("first-label-work")
class FirstLabelWorkTest {
    private static final String[] LABELS = {"A", "B", "C", "D", "E"};

    /**
     * Five atoms at the origin of Fm-3m, each four images; the first call, at
     * an ordinary depth, has one atom only, below the size at which the
     * library's class is used, so that it links the Java side alone.
     */
    static final class FirstRequest implements EndOfStack.Call {
        private boolean warm;
        private int atoms;
        private Request r;

        @Override
        public void reset() {
            atoms = warm ? LABELS.length : 1;
            String[] input = new String[atoms];
            System.arraycopy(LABELS, 0, input, 0, atoms);
            r = Request.of(225, 1, 20, input, new double[3 * atoms]);
        }

        @Override
        public void call() {
            r.run();
            warm = true;
        }

        @Override
        public EndOfStack.Outcome outcome() {
            boolean done = r.count == 4 * atoms;
            for (int i = 0; done && i < r.count; ++i) {
                done = r.labels[i] == LABELS[i / 4];
            }
            if (done) {
                return EndOfStack.Outcome.DONE;
            }
            boolean unchanged = r.count == atoms && r.coords[3 * atoms] == 42.0;
            for (int i = 0; unchanged && i < atoms; ++i) {
                unchanged = r.labels[i] == LABELS[i];
            }
            return unchanged ? EndOfStack.Outcome.UNCHANGED : EndOfStack.Outcome.BROKEN;
        }
    }

    @Test
    void theFirstRequestThatNeedsTheLibrarysClassComesAtTheEndOfTheStack() throws InterruptedException {
        Edition.prepare();
        EndOfStack.assertSound(EndOfStack.callAtEveryLevel(new FirstRequest()));
        Request after = Request.of(225, 1, 20, LABELS, new double[15]).run();
        assertEquals(20, after.count);
        for (int i = 0; i < 20; ++i) {
            assertSame(LABELS[i / 4], after.labels[i], "label " + i);
        }
    }
}
