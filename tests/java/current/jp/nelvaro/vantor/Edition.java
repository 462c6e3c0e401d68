package jp.nelvaro.vantor;

import static org.junit.jupiter.api.Assertions.assertEquals;

/**
 * The current edition's side of the shared suite: a request travels in the
 * int fields of a new Vantor object, and numAtom is the only field that the
 * call may write.
 */
final class Edition {
    /** The Java side's own value, which the library never reads or writes. */
    private static final int CELL_SYSTEM = 0x5EED;

    private Edition() {
    }

    /** Before the first request of a JVM. */
    static void prepare() {
        Vantor.initVantor();
    }

    static void makeLattice(Request r) {
        Vantor v = new Vantor();
        v.nSPG = r.spaceGroup;
        v.nChoice = r.choice;
        v.cellSystem = CELL_SYSTEM;
        v.numAtom = r.count;
        try {
            v.makeLatticeC(r.cell, r.labels, r.coords);
        } finally {
            r.count = v.numAtom;
            assertEquals(r.spaceGroup, v.nSPG, "nSPG");
            assertEquals(r.choice, v.nChoice, "nChoice");
            assertEquals(CELL_SYSTEM, v.cellSystem, "cellSystem");
        }
    }
}
