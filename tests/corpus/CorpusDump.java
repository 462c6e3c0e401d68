import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

import jp.nelvaro.vantor.Vantor;

/**
 * Reads each CIF named on the command line through the legacy edition's
 * readCIF and, where the file gave a space group, expands it through
 * makeLatticeC; prints what came back, one block per file, for comparison
 * with an independent reader.
 */
public final class CorpusDump {
    private static final int CAPACITY = 1000;

    private CorpusDump() {}

    public static void main(String[] args) {
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        for (String path : args) {
            int[] count = {0};
            int[] spaceGroup = {0};
            int[] choice = {0};
            double[] lengths = new double[3];
            double[] angles = new double[3];
            String[] labels = new String[CAPACITY];
            double[] coords = new double[3 * CAPACITY];
            Vantor.readCIF(path, count, spaceGroup, choice, lengths, angles, labels, coords);
            out.printf("FILE %s%n", path);
            out.printf("READ %d %d %d %s %s %s %s %s %s%n", count[0], spaceGroup[0], choice[0],
                    lengths[0], lengths[1], lengths[2], angles[0], angles[1], angles[2]);
            dumpAtoms(out, "ASU", count[0], labels, coords);
            if (count[0] > 0 && spaceGroup[0] > 0) {
                try {
                    Vantor.makeLatticeC(spaceGroup[0], choice[0], count, null, labels, lengths, coords);
                    out.printf("CELL %d%n", count[0]);
                    dumpAtoms(out, "ATOM", count[0], labels, coords);
                } catch (IllegalArgumentException refused) {
                    out.printf("REFUSED %s%n", refused.getMessage());
                }
            }
        }
    }

    private static void dumpAtoms(PrintStream out, String tag, int n, String[] labels, double[] coords) {
        for (int i = 0; i < n; ++i) {
            out.printf("%s %s\t%s %s %s%n", tag, labels[i], coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]);
        }
    }
}
