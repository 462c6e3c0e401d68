package jp.nelvaro.vantor;

import java.util.function.BooleanSupplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** The current edition's other entry points, called with the stack nearly used up. */
class EndOfStackQueryTest {
    @BeforeAll
    static void init() {
        Vantor.initVantor();
    }

    /** A call that answers whether it gave the right result. */
    static final class Query implements EndOfStack.Call {
        private final BooleanSupplier query;
        private boolean returned;
        private boolean right;

        Query(BooleanSupplier query) {
            this.query = query;
        }

        @Override
        public void reset() {
            returned = false;
        }

        @Override
        public void call() {
            right = query.getAsBoolean();
            returned = true;
        }

        @Override
        public EndOfStack.Outcome outcome() {
            if (!returned) {
                return EndOfStack.Outcome.UNCHANGED;
            }
            return right ? EndOfStack.Outcome.DONE : EndOfStack.Outcome.BROKEN;
        }
    }

    static Stream<Arguments> queries() {
        Vantor v = new Vantor();
        v.nSPG = 227;
        Vantor none = new Vantor();
        none.nSPG = 231;
        return Stream.of(
                Arguments.of("initVantor", (BooleanSupplier) () -> {
                    Vantor.initVantor();
                    return true;
                }),
                Arguments.of("getNumberOfChoice", (BooleanSupplier) () -> v.getNumberOfChoice() == 2),
                Arguments.of("getNumberOfChoice of a group without a record",
                        (BooleanSupplier) () -> none.getNumberOfChoice() == 0),
                Arguments.of("getHMfromSPG", (BooleanSupplier) () -> v.getHMfromSPG() == null),
                Arguments.of("getSPGfromHM", (BooleanSupplier) () -> v.getSPGfromHM("P 1") == 0),
                Arguments.of("getLatticeType", (BooleanSupplier) () -> v.getLatticeType(3) == 0));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("queries")
    void atTheEndOfTheStack(String name, BooleanSupplier query) throws InterruptedException {
        EndOfStack.assertSound(EndOfStack.callAtEveryLevel(new Query(query)));
    }
}
