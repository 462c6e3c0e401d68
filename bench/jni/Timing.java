package vantorbench;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.IntSupplier;

/**
 * The timing loop of both harnesses: requests in batches until the time has
 * passed, all on the thread whose id the harness reports so that its caller
 * can pin it to a core.
 */
final class Timing {
    private static final int BATCH = 8;

    private Timing() {
    }

    /** Microseconds per request, the last request's answer, and the number of requests. */
    record Result(double microseconds, int answer, long requests) {
    }

    static Result time(IntSupplier request, double minSeconds) {
        long budget = (long) (minSeconds * 1e9);
        long requests = 0;
        int answer = 0;
        long began = System.nanoTime();
        long elapsed;
        do {
            for (int i = 0; i < BATCH; ++i) {
                answer = request.getAsInt();
            }
            requests += BATCH;
            elapsed = System.nanoTime() - began;
        } while (elapsed < budget);
        return new Result(elapsed / 1e3 / requests, answer, requests);
    }

    /** A cell as the harnesses dump it: the count, then a line per atom, label and x y z. */
    static String cellText(int n, String[] labels, double[] coords) {
        StringBuilder out = new StringBuilder().append(n).append('\n');
        for (int i = 0; i < n; ++i) {
            out.append(labels[i]);
            for (int axis = 0; axis < 3; ++axis) {
                out.append(' ').append(Double.toString(coords[3 * i + axis]));
            }
            out.append('\n');
        }
        return out.toString();
    }

    /** The Linux id of the calling thread, or -1. */
    static long threadId() {
        try {
            Path self = Files.readSymbolicLink(Path.of("/proc/thread-self"));
            return Long.parseLong(self.getFileName().toString());
        } catch (IOException | RuntimeException e) {
            return -1;
        }
    }
}
