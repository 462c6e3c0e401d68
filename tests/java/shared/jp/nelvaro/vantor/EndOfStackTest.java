package jp.nelvaro.vantor;

import java.util.Arrays;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** A lattice request made with the stack nearly used up completes or changes nothing; the JVM lives on. */
class EndOfStackTest {
    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    /** The request, expanded once with stack to spare, and compared with what each deep call leaves. */
    static final class Lattice implements EndOfStack.Call {
        private final Request template;
        private final Request expected;
        private Request r;

        Lattice(Request template) {
            this.template = template;
            expected = copy(template).run();
        }

        private static Request copy(Request t) {
            Request c = new Request();
            c.spaceGroup = t.spaceGroup;
            c.choice = t.choice;
            c.count = t.count;
            c.cell = t.cell.clone();
            c.labels = t.labels.clone();
            c.coords = t.coords.clone();
            return c;
        }

        @Override
        public void reset() {
            r = copy(template);
        }

        @Override
        public void call() {
            r.run();
        }

        @Override
        public EndOfStack.Outcome outcome() {
            if (same(expected)) {
                return EndOfStack.Outcome.DONE;
            }
            return same(template) ? EndOfStack.Outcome.UNCHANGED : EndOfStack.Outcome.BROKEN;
        }

        private boolean same(Request other) {
            for (int i = 0; i < other.labels.length; ++i) {
                if (r.labels[i] != other.labels[i]) {
                    return false;
                }
            }
            return r.count == other.count && Arrays.equals(r.coords, other.coords);
        }
    }

    /** Five general positions in Fm-3m: 960 atoms, the labels placed 192 at a time. */
    @Test
    void aLargeRequestAtTheEndOfTheStack() throws InterruptedException {
        String[] labels = {"G1", "G2", "G3", "G4", "G5"};
        double[] xyz = new double[15];
        for (int i = 0; i < 5; ++i) {
            xyz[3 * i] = 0.01 + 0.05 * i;
            xyz[3 * i + 1] = 0.13;
            xyz[3 * i + 2] = 0.27;
        }
        EndOfStack.assertSound(EndOfStack.callAtEveryLevel(new Lattice(Request.of(225, 1, 1000, labels, xyz))));
    }

    /** The request that ended the JVM before: five atoms at the origin in Fm-3m. */
    @Test
    void aSmallRequestAtTheEndOfTheStack() throws InterruptedException {
        String[] labels = {"A", "B", "C", "D", "E"};
        Request atTheOrigin = Request.of(225, 1, 20, labels, new double[15]);
        EndOfStack.assertSound(EndOfStack.callAtEveryLevel(new Lattice(atTheOrigin)));
    }

    /** A request refused with an exception, which is made at the end of the stack too. */
    @Test
    void aRefusalAtTheEndOfTheStack() throws InterruptedException {
        String[] input = {"A", "Label9999"};
        EndOfStack.Tally tally = EndOfStack.callAtEveryLevel(new EndOfStack.Call() {
            private Request request;
            private boolean refused;

            @Override
            public void reset() {
                request = Request.of(225, 1, 20, input, new double[6]);
                refused = false;
            }

            @Override
            public void call() {
                try {
                    request.run();
                } catch (IllegalArgumentException e) {
                    refused = true;
                }
            }

            // Without the stack to make the exception, the JVM throws
            // StackOverflowError instead; nothing is changed either way.
            @Override
            public EndOfStack.Outcome outcome() {
                boolean unchanged = request.count == 2 && request.labels[1] == input[1] && request.coords[6] == 42.0;
                return !unchanged ? EndOfStack.Outcome.BROKEN
                                  : refused ? EndOfStack.Outcome.DONE : EndOfStack.Outcome.UNCHANGED;
            }
        });
        EndOfStack.assertSound(tally);
    }
}
