package jp.nelvaro.vantor;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Eight threads at once, each on its own arrays, agree with serial calls. */
class ConcurrencyTest {
    private static final int[] GROUPS = {225, 166, 194, 146, 227, 7, 136, 80};

    @BeforeAll
    static void prepare() {
        Edition.prepare();
    }

    @Test
    void concurrentRequestsMatchSerialOnes() throws Exception {
        Concurrently.matchSerial(GROUPS.length, 200, thread -> {
            int group = GROUPS[thread];
            Request r = Request.of(group, Settings.of(group), 400, new String[] {"T" + thread, "O"},
                    new double[] {0.11, 0.23, 0.37, 0.0, 0.0, 0.5}).run();
            return new Object[] {r.count, r.labels, r.coords};
        });
    }
}
