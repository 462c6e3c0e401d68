package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.function.IntFunction;

/** Calls on many threads at once, each compared with the same call made serially. */
final class Concurrently {
    private Concurrently() {
    }

    /**
     * Runs {@code call.apply(thread)} once per thread serially, then on
     * {@code threads} threads started together, {@code rounds} times each;
     * every concurrent result must equal the thread's serial one element for
     * element (arrays compared deeply).
     */
    static void matchSerial(int threads, int rounds, IntFunction<Object[]> call) throws Exception {
        List<Object[]> serial = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            serial.add(call.apply(t));
        }
        CyclicBarrier start = new CyclicBarrier(threads);
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        try {
            List<Future<?>> done = new ArrayList<>();
            for (int t = 0; t < threads; ++t) {
                final int thread = t;
                done.add(pool.submit(() -> {
                    start.await();
                    for (int round = 0; round < rounds; ++round) {
                        assertArrayEquals(serial.get(thread), call.apply(thread), "thread " + thread);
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
