package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.Test;

/** Eight threads reading and expanding at once agree with serial calls. */
class LegacyConcurrencyTest {
    private static final int THREADS = 8;
    private static final int ROUNDS = 100;
    private static final String[] FILES = {"rutile.cif", "silicon_origin_choice_2.cif", "labels_not_text.cif"};

    private static Lattice readAndExpand(int thread) {
        return CifRead.fixture(FILES[thread % FILES.length]).read().toLattice().run();
    }

    @Test
    void concurrentCallsMatchSerialOnes() throws Exception {
        List<Lattice> serial = new ArrayList<>();
        for (int t = 0; t < THREADS; ++t) {
            serial.add(readAndExpand(t));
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
                        Lattice l = readAndExpand(thread);
                        Lattice expected = serial.get(thread);
                        assertArrayEquals(expected.count, l.count);
                        assertArrayEquals(expected.labels, l.labels);
                        assertArrayEquals(expected.coords, l.coords);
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
