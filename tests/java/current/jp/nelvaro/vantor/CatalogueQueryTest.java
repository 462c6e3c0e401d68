package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.util.Set;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class CatalogueQueryTest {
    private static final Set<Integer> TWO_ORIGIN_CHOICES = Set.of(48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129,
            130, 133, 134, 137, 138, 141, 142, 201, 203, 222, 224, 227, 228);

    @BeforeAll
    static void init() {
        Vantor.initVantor();
    }

    static Stream<Arguments> everyGroup() {
        return IntStream.rangeClosed(1, 230)
                .mapToObj(n -> Arguments.of(n, n == 7 ? 3 : TWO_ORIGIN_CHOICES.contains(n) ? 2 : 1));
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
}
