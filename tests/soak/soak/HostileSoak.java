package soak;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;
import java.util.SplittableRandom;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.stream.Stream;

/**
 * The hostile-caller soak: both editions in one JVM, many threads of random
 * requests, each checked against the documented behaviour, then every request
 * made again serially and compared bit for bit.
 *
 * <pre>
 * java -Xcheck:jni -cp CLASSES soak.HostileSoak --current-classes DIR --current-lib FILE
 *      --legacy-classes DIR --legacy-lib FILE [--seed N] [--threads 16] [--requests 1000] [--seconds 60]
 *      [--corpus DIR]
 * </pre>
 *
 * Exit status 0 when nothing was wrong, 1 otherwise; the seed printed first
 * replays the same requests.
 */
public final class HostileSoak {
    private static final int MAX_PROBLEMS_SHOWN = 40;

    private HostileSoak() {
    }

    /** One request made during the concurrent phase. */
    private record Made(int thread, int index, long seed, Calls.Kind kind, String outcome, String fingerprint) {
    }

    public static void main(String[] args) throws Throwable {
        Map<String, String> options = parse(args);
        long seed = options.containsKey("seed") ? Long.parseLong(options.get("seed")) : System.nanoTime() ^ 0x5DEECE66DL;
        int threads = Integer.parseInt(options.getOrDefault("threads", "16"));
        int requests = Integer.parseInt(options.getOrDefault("requests", "1000"));
        long seconds = Long.parseLong(options.getOrDefault("seconds", "60"));
        System.out.println("soak: seed " + seed + " (replay with --seed " + seed + "), " + threads + " threads, "
                + requests + " requests each, at most " + seconds + " s of concurrent requests");

        Path scratch = Files.createTempDirectory("vantor-soak");
        int status;
        try {
            status = run(options, scratch, seed, threads, requests, seconds);
        } finally {
            deleteTree(scratch);
        }
        System.out.flush();
        System.exit(status);
    }

    private static int run(Map<String, String> options, Path scratch, long seed, int threads, int requests,
                           long seconds) throws Throwable {
        Path currentLib = Path.of(required(options, "current-lib"));
        Path currentClasses = Path.of(required(options, "current-classes"));
        // A second copy of the current library, loaded under another name, is
        // a library whose initVantor never runs.
        Path beforeInitDir = Files.createDirectories(scratch.resolve("before-init"));
        Path beforeInitLib = Files.copy(currentLib, beforeInitDir.resolve(currentLib.getFileName()));

        Editions.Current current = new Editions.Current("current",
                EditionLoader.of("current", currentClasses, currentLib).vantorClass());
        Editions.Current beforeInit = new Editions.Current("before-init",
                EditionLoader.of("before-init", currentClasses, beforeInitLib).vantorClass());
        Editions.Legacy legacy = new Editions.Legacy(EditionLoader.of("legacy",
                Path.of(required(options, "legacy-classes")), Path.of(required(options, "legacy-lib"))).vantorClass());

        // A second initVantor must leave the same, working cache.
        current.initVantor();
        current.initVantor();
        int[] settings = settingsOf(current);
        Calls.Context context = new Calls.Context(current, beforeInit, legacy, settings,
                new CifFixtures(Files.createDirectories(scratch.resolve("cif")), corpus(options)));

        // Concurrent phase: every thread starts at once and draws its own seeds.
        ConcurrentLinkedQueue<String> problems = new ConcurrentLinkedQueue<>();
        List<List<Made>> made = new ArrayList<>();
        CountDownLatch start = new CountDownLatch(1);
        long deadline = System.nanoTime() + seconds * 1_000_000_000L;
        List<Thread> workers = new ArrayList<>();
        SplittableRandom seeds = new SplittableRandom(seed);
        for (int t = 0; t < threads; ++t) {
            List<Made> mine = new ArrayList<>();
            made.add(mine);
            SplittableRandom own = seeds.split();
            int thread = t;
            Thread worker = new Thread(() -> {
                try {
                    start.await();
                    for (int i = 0; i < requests && System.nanoTime() < deadline; ++i) {
                        long requestSeed = own.nextLong();
                        Calls.Call call = Calls.build(context, requestSeed);
                        String fingerprint = call.execute();
                        problems.addAll(call.problems());
                        mine.add(new Made(thread, i, requestSeed, call.kind(), call.outcome(), fingerprint));
                    }
                } catch (Throwable t2) {
                    problems.add("thread " + thread + " stopped: " + t2);
                }
            }, "soak-" + t);
            workers.add(worker);
            worker.start();
        }
        long began = System.nanoTime();
        start.countDown();
        for (Thread worker : workers) {
            worker.join();
        }
        double concurrentSeconds = (System.nanoTime() - began) / 1e9;

        // Serial phase: the same requests, one after another, must end the same.
        long serialBegan = System.nanoTime();
        int replayed = 0;
        for (List<Made> mine : made) {
            for (Made m : mine) {
                Calls.Call call = Calls.build(context, m.seed());
                String fingerprint = call.execute();
                problems.addAll(call.problems());
                if (!fingerprint.equals(m.fingerprint())) {
                    problems.add(m.kind() + " seed " + m.seed() + " [" + call.describe() + "]: concurrently "
                            + m.outcome() + ", serially " + call.outcome() + ", and the results differ");
                }
                ++replayed;
            }
        }
        double serialSeconds = (System.nanoTime() - serialBegan) / 1e9;

        report(made, replayed, requests * threads, concurrentSeconds, serialSeconds);
        if (problems.isEmpty()) {
            System.out.println("soak: passed (seed " + seed + ")");
            return 0;
        }
        System.out.println("soak: " + problems.size() + " problems (seed " + seed + "), the first of them:");
        problems.stream().limit(MAX_PROBLEMS_SHOWN).forEach(p -> System.out.println("  " + p));
        return 1;
    }

    /**
     * The number of settings of every group, by the library's own query; the
     * catalogue's shape is checked so that a wrong answer cannot pass quietly.
     */
    private static int[] settingsOf(Editions.Current current) throws Throwable {
        int[] settings = new int[231];
        Object probe = current.newVantor(0, 1, 0, 0);
        int[] byCount = new int[4];
        for (int group = 1; group <= 230; ++group) {
            Object v = current.newVantor(group, 1, 0, 0);
            settings[group] = current.getNumberOfChoice(v);
            if (settings[group] < 1 || settings[group] > 3) {
                throw new IllegalStateException("group " + group + " has " + settings[group] + " settings");
            }
            ++byCount[settings[group]];
        }
        if (byCount[3] != 1 || settings[7] != 3 || byCount[2] != 24) {
            throw new IllegalStateException("the catalogue should have one group of 3 settings (7) and 24 of 2");
        }
        if (current.getNumberOfChoice(probe) != 0) {
            throw new IllegalStateException("group 0 should have no settings");
        }
        return settings;
    }

    private static void report(List<List<Made>> made, int replayed, int planned, double concurrentSeconds,
                               double serialSeconds) {
        Map<Calls.Kind, Map<String, Integer>> outcomes = new EnumMap<>(Calls.Kind.class);
        int total = 0;
        for (List<Made> mine : made) {
            for (Made m : mine) {
                outcomes.computeIfAbsent(m.kind(), k -> new TreeMap<>()).merge(m.outcome(), 1, Integer::sum);
                ++total;
            }
        }
        System.out.printf("soak: %d of %d requests in %.1f s on %d threads, %d replayed serially in %.1f s%n", total,
                planned, concurrentSeconds, made.size(), replayed, serialSeconds);
        if (total < planned) {
            System.out.println("soak: the time budget ended the concurrent phase early");
        }
        outcomes.forEach((kind, counts) -> System.out.println("  " + kind + " " + counts));
    }

    /** Real files for readCIF, when a corpus folder is given; a folder that is not there is an error. */
    private static Path corpus(Map<String, String> options) {
        String folder = options.get("corpus");
        if (folder == null) {
            return null;
        }
        if (!Files.isDirectory(Path.of(folder))) {
            throw new IllegalArgumentException("no corpus at " + folder);
        }
        return Path.of(folder);
    }

    private static Map<String, String> parse(String[] args) {
        Map<String, String> options = new TreeMap<>();
        for (int i = 0; i < args.length; ++i) {
            if (!args[i].startsWith("--") || i + 1 == args.length) {
                throw new IllegalArgumentException("expected --name value pairs, got " + String.join(" ", args));
            }
            options.put(args[i].substring(2), args[++i]);
        }
        return options;
    }

    private static String required(Map<String, String> options, String name) {
        String value = options.get(name);
        if (value == null) {
            throw new IllegalArgumentException("--" + name + " is required");
        }
        return value;
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) {
                Files.deleteIfExists(p);
            }
        }
    }
}
