package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class CatalogueQueryTest {
    @BeforeAll
    static void init() {
        Vantor.initVantor();
    }

    static Stream<Arguments> everyGroup() {
        return IntStream.rangeClosed(1, 230)
                .mapToObj(n -> Arguments.of(n, Settings.of(n)));
    }

    private static int choicesOf(int spaceGroup) {
        Vantor v = new Vantor();
        v.nSPG = spaceGroup;
        return v.getNumberOfChoice();
    }

    @ParameterizedTest(name = "group {0} has {1}")
    @MethodSource("everyGroup")
    void numberOfChoicesOfEveryGroup(int spaceGroup, int expected) {
        assertEquals(expected, choicesOf(spaceGroup));
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 231, -5, Integer.MIN_VALUE, Integer.MAX_VALUE})
    void numberWithoutRecordHasNoChoices(int spaceGroup) {
        assertEquals(0, choicesOf(spaceGroup));
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 1, 225, 231})
    void placeholdersAnswerNothing(int n) {
        Vantor v = new Vantor();
        v.nSPG = n;
        assertNull(v.getHMfromSPG());
        assertEquals(0, v.getSPGfromHM("F m -3 m"));
        assertEquals(0, v.getSPGfromHM(null));
        assertEquals(0, v.getLatticeType(n));
    }

    @Test
    void secondInitKeepsTheCacheWorking() {
        Vantor.initVantor();
        assertEquals(3, choicesOf(7));
        assertEquals(2, choicesOf(227));
    }

    /** The field cache read by queries and lattice requests on eight threads at once. */
    @Test
    void queriesBesideLatticeRequestsMatchSerialOnes() throws Exception {
        Concurrently.matchSerial(8, 50, thread -> {
            Vantor v = new Vantor();
            int[] choices = new int[230];
            for (int n = 1; n <= choices.length; ++n) {
                v.nSPG = n;
                choices[n - 1] = v.getNumberOfChoice();
            }
            Request r = Request.single(227, 1 + thread % 2, "Si", 0.11, 0.23, 0.37).run();
            return new Object[] {choices, r.count, r.coords};
        });
    }
}
