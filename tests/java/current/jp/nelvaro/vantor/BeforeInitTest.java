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
        Request r = Request.single(225, 1, "Na", 0, 0, 0);
        Request.Snapshot before = r.snapshot();
        assertThrows(IllegalStateException.class, r.vantor::getNumberOfChoice);
        assertThrows(IllegalStateException.class, r::run);
        r.assertUnchanged(before);

        // The placeholders read no field.
        assertNull(r.vantor.getHMfromSPG());
        assertEquals(0, r.vantor.getLatticeType(1));

        Vantor.initVantor();
        r.vantor.nSPG = 227;
        assertEquals(2, r.vantor.getNumberOfChoice());
        r.vantor.nSPG = 225;
        assertEquals(4, r.run().count());
    }
}
