package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * Settings of the Hall list that the catalogue does not hold, requested by
 * their code 1000 + h through makeLatticeC: they expand in their own cell,
 * and every other code is refused as a setting that does not exist.
 */
class SettingCodeTest {
    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    @ParameterizedTest(name = "group {0} code {1}: {3}")
    @CsvSource({
        "14, 1082, 4, P 1 21/n 1",
        "14, 1083, 4, P 1 21/a 1",
        "148, 1437, 6, R -3 :R",
        "166, 1459, 12, R -3 m :R",
        "62, 1294, 8, P b n m",
        "15, 1092, 8, I 1 2/a 1",
    })
    void aGeneralPositionGivesTheGroupsMultiplicity(int spaceGroup, int code, int expected, String name) {
        Request r = Request.single(spaceGroup, code, "X", 0.1127, 0.2381, 0.3659).run();
        assertEquals(expected, r.count, name);
        r.assertInCell();
    }

    // P 1 21/n 1 in the order of the list: x,y,z; -x,-y,-z; -x+1/2,y+1/2,-z+1/2; x+1/2,-y+1/2,z+1/2.
    @Test
    void p21nGivesTheTablesImagesInTheListsOrder() {
        Request r = Request.single(14, 1082, "Fe1", 0.1, 0.2, 0.3).run();
        assertEquals(4, r.count);
        double[][] expected = {{0.1, 0.2, 0.3}, {0.9, 0.8, 0.7}, {0.4, 0.7, 0.2}, {0.6, 0.3, 0.8}};
        for (int i = 0; i < 4; ++i) {
            assertArrayEquals(expected[i], r.position(i), 1e-12, "image " + i);
            assertEquals("Fe1", r.labels[i]);
        }
    }

    @ParameterizedTest(name = "group {0} code {1}")
    @CsvSource({"14, 1000", "14, 4", "14, 999", "14, 1531", "15, 1082", "14, 2147483647", "0, 1082"})
    void otherCodesChangeNothing(int spaceGroup, int code) {
        Request r = Request.of(spaceGroup, code, 4, new String[] {"Na"}, new double[] {0.1, 0.2, 0.3});
        Request.Snapshot before = r.snapshot();
        r.run();
        r.assertUnchanged(before);
    }
}
