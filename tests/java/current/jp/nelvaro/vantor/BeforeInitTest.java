package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;

/**
 * The calls that need the field cache refuse before initVantor. Runs in a JVM
 * of its own (tag fresh-jvm), where no other test has initialised the cache.
 */
@Tag("fresh-jvm")
class BeforeInitTest {
    @Test
    void fieldReadersThrowUntilInitThenWork() {
        Vantor v = new Vantor();
        v.nSPG = 227;
        Request r = Request.single(225, 1, "Na", 0, 0, 0);
        Request.Snapshot before = r.snapshot();
        assertThrows(IllegalStateException.class, v::getNumberOfChoice);
        assertThrows(IllegalStateException.class, r::run);
        r.assertUnchanged(before);

        // The placeholders read no field.
        assertNull(v.getHMfromSPG());
        assertEquals(0, v.getLatticeType(1));

        Vantor.initVantor();
        assertEquals(2, v.getNumberOfChoice());
        assertEquals(4, r.run().count);
    }
}
