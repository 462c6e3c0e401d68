package soak;

import java.util.SplittableRandom;

/**
 * The hostile inputs, drawn from one request's own seed so that the request
 * can be rebuilt exactly for its serial replay.
 */
final class Gen {
    /** Labels of at most 8 bytes of modified UTF-8: every one must be accepted. */
    static final String[] FITTING_LABELS = {
        "Na", "Cl1", "", "ABCDEFGH", "O'1", "Fe3+", "\u00c5b", "\u00c5\u00c5\u00c5\u00c5", "\u20ac\u20ac",
        "\ud83d\ude00", "\ud83d\ude00AB", "\u0000", "a\u0000b", "\ud800x", "\udfff", "\u4e2d\u6587", "C 1",
    };
    /** Labels longer than 8 bytes of modified UTF-8: every one must be refused. */
    static final String[] LONG_LABELS = {
        "ABCDEFGHI", "\u20ac\u20ac\u20ac", "\ud83d\ude00ABC", "\u00c5\u00c5\u00c5\u00c5A", "\u0000\u0000\u0000\u0000\u0000",
        "Hydrogen17", "x".repeat(100), "\u4e2d\u6587\u4e2d",
    };
    /** Coordinates that test the edges of wrapping and arithmetic. */
    private static final double[] ODD_COORDINATES = {
        Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 1e300, -1e300, Double.MAX_VALUE,
        -Double.MAX_VALUE, Double.MIN_VALUE, -0.0, 0.0, 1.0, -1.0, 0.9999999999999999, -1e-17, 2.25, -1.25,
        1e15, -7.5, 123456.789, Math.nextDown(1.0), Math.nextUp(-1.0),
    };
    private static final double[] ODD_LENGTHS = {
        0.0, -0.0, -5.0, Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 1e-300, 1e300,
        Double.MIN_VALUE, 0.1,
    };
    /** Groups with many settings or large multiplicities, drawn more often. */
    private static final int[] NOTABLE_GROUPS = {1, 2, 7, 14, 15, 48, 80, 146, 148, 166, 167, 194, 225, 227, 229, 230};

    final SplittableRandom random;

    Gen(long seed) {
        random = new SplittableRandom(seed);
    }

    boolean chance(double p) {
        return random.nextDouble() < p;
    }

    int between(int lowest, int highest) {
        return random.nextInt(lowest, highest + 1);
    }

    <T> T pick(T[] values) {
        return values[random.nextInt(values.length)];
    }

    int spaceGroup() {
        double p = random.nextDouble();
        if (p < 0.03) {
            return chance(0.5) ? Integer.MIN_VALUE : Integer.MAX_VALUE;
        }
        if (p < 0.25) {
            return between(-10, 240);
        }
        if (p < 0.55) {
            return NOTABLE_GROUPS[random.nextInt(NOTABLE_GROUPS.length)];
        }
        return between(1, 230);
    }

    int choice() {
        return chance(0.7) ? 1 : between(-2, 4);
    }

    /** The atom count of a request: mostly small, sometimes beyond the capacity. */
    int atomCount() {
        double p = random.nextDouble();
        if (p < 0.08) {
            return between(-5, 0);
        }
        if (p < 0.55) {
            return between(1, 6);
        }
        if (p < 0.80) {
            return between(7, 60);
        }
        if (p < 0.88) {
            return between(61, 999);
        }
        if (p < 0.93) {
            return chance(0.5) ? 1000 : 1001;
        }
        return between(1000, 1100);
    }

    /** Length of an array meant for {@code needed} elements: short, exact, or long. */
    int arrayLength(int needed, int unit) {
        int exact = Math.max(needed, 0) * unit;
        double p = random.nextDouble();
        if (p < 0.06) {
            return Math.max(0, exact - between(1, 3 * unit));
        }
        if (p < 0.18) {
            return exact;
        }
        if (p < 0.60) {
            return 1000 * unit + between(0, 300);
        }
        return exact + between(1, 200) * unit + between(0, unit - 1);
    }

    double[] cell() {
        double p = random.nextDouble();
        int length = p < 0.05 ? between(0, 2) : p < 0.85 ? 3 : between(4, 6);
        double[] cell = new double[length];
        boolean odd = chance(0.15);
        for (int i = 0; i < length; ++i) {
            cell[i] = odd && chance(0.6) ? ODD_LENGTHS[random.nextInt(ODD_LENGTHS.length)]
                                         : 3.0 + 20.0 * random.nextDouble();
        }
        return cell;
    }

    double coordinate(boolean odd) {
        if (odd && chance(0.3)) {
            return ODD_COORDINATES[random.nextInt(ODD_COORDINATES.length)];
        }
        return chance(0.85) ? random.nextDouble() : -1.0 + 3.0 * random.nextDouble();
    }

    /** A label that must be accepted, sometimes a numbered one. */
    String fittingLabel(int index) {
        return chance(0.5) ? "A" + index : pick(FITTING_LABELS);
    }

    /** Bytes of the modified UTF-8 that GetStringUTFChars hands out. */
    static int modifiedUtf8Length(String text) {
        int bytes = 0;
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            bytes += c == 0 ? 2 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        return bytes;
    }
}
