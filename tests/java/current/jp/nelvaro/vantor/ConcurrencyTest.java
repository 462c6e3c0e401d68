package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Eight threads at once, each on its own object and arrays, agree with serial calls. */
class ConcurrencyTest {
    private static final int THREADS = 8;
    private static final int ROUNDS = 200;
    private static final int[] GROUPS = {225, 166, 194, 146, 227, 7, 136, 80};

    @BeforeAll
    static void init() {
        Vantor.initVantor();
    }

    private static Request request(int thread) {
        int group = GROUPS[thread];
        return Request.of(group, group == 7 ? 3 : group == 227 ? 2 : 1, 400, new String[] {"T" + thread, "O"},
                new double[] {0.11, 0.23, 0.37, 0.0, 0.0, 0.5});
    }

    @Test
    void concurrentRequestsMatchSerialOnes() throws Exception {
        List<Request> serial = new ArrayList<>();
        for (int t = 0; t < THREADS; ++t) {
            serial.add(request(t).run());
        }
        CyclicBarrier start = new CyclicBarrier(THREADS);
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        try {
            List<Future<?>> done = new ArrayList<>();
            for (int t = 0; t < THREADS; ++t) {
                final int thread = t;
                done.add(pool.submit(() -> {
                    start.await();
                    for (int round = 0; round < ROUNDS; ++round) {
                        Request r = request(thread).run();
                        Request expected = serial.get(thread);
                        assertEquals(expected.count(), r.count());
                        assertArrayEquals(expected.labels, r.labels);
                        assertArrayEquals(expected.coords, r.coords);
                        assertEquals(expected.vantor.getNumberOfChoice(), r.vantor.getNumberOfChoice());
                    }
                    return null;
                }));
            }
            for (Future<?> f : done) {
                f.get();
            }
        } finally {
            pool.shutdown();
        }
    }
}
