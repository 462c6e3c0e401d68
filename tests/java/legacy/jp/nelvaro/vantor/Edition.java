package jp.nelvaro.vantor;

/**
 * The legacy edition's side of the shared suite: a request travels in the
 * arguments, the atom count as element 0 of an int[], and the fourth argument
 * is null.
 */
final class Edition {
    private Edition() {
    }

    /** Before the first request of a JVM: the legacy edition has nothing to set up. */
    static void prepare() {
    }

    static void makeLattice(Request r) {
        int[] count = {r.count};
        try {
            Vantor.makeLatticeC(r.spaceGroup, r.choice, count, null, r.labels, r.cell, r.coords);
        } finally {
            r.count = count[0];
        }
    }
}
