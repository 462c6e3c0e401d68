package jp.nelvaro.vantor;

import java.util.Arrays;
import org.junit.jupiter.api.Test;

/** readCIF with the stack nearly used up reads the whole file or changes nothing. */
class EndOfStackReadTest {
    @Test
    void aFileReadAtTheEndOfTheStack() throws InterruptedException {
        Object[] expected = CifRead.fixture("rutile.cif").read().snapshot();
        EndOfStack.assertSound(EndOfStack.callAtEveryLevel(new EndOfStack.Call() {
            private CifRead read;
            private Object[] before;

            @Override
            public void reset() {
                read = CifRead.fixture("rutile.cif");
                before = read.snapshot();
            }

            @Override
            public void call() {
                read.read();
            }

            @Override
            public EndOfStack.Outcome outcome() {
                Object[] now = read.snapshot();
                return Arrays.deepEquals(now, expected) ? EndOfStack.Outcome.DONE
                        : Arrays.deepEquals(now, before) ? EndOfStack.Outcome.UNCHANGED : EndOfStack.Outcome.BROKEN;
            }
        }));
    }
}
