import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import jp.nelvaro.vantor.Vantor;

/** Reads a CIF file through the legacy edition, expands it and prints the asymmetric unit and the cell. */
public final class CifDemo {
    private CifDemo() {
    }

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: CifDemo FILE.cif");
            System.exit(2);
        }
        int[] count = new int[1];
        int[] spaceGroup = new int[1];
        int[] choice = new int[1];
        double[] lengths = new double[3];
        double[] angles = new double[3];
        String[] labels = new String[Vantor.ATOM_CAPACITY];
        double[] coords = new double[3 * Vantor.ATOM_CAPACITY];
        Vantor.readCIF(args[0], count, spaceGroup, choice, lengths, angles, labels, coords);
        if (count[0] < 0) {
            System.err.println("demo: cannot read " + args[0]);
            System.exit(1);
        }
        System.out.println(args[0]);
        int blocks = dataBlocks(args[0]);
        if (blocks > 1) {
            System.out.printf("%d data blocks: the first with an atom-site loop is the structure%n", blocks);
        }
        System.out.printf("space group %d, setting %d%n", spaceGroup[0], choice[0]);
        System.out.printf("cell a = %.4f, b = %.4f, c = %.4f, alpha = %.2f, beta = %.2f, gamma = %.2f%n",
                lengths[0], lengths[1], lengths[2], angles[0], angles[1], angles[2]);
        print("asymmetric unit", count[0], labels, coords);
        if (spaceGroup[0] == 0) {
            System.err.println("demo: the file gives no space-group number, so there is no cell to expand");
            System.exit(1);
        }
        if (choice[0] == 0) {
            System.out.println("the file's setting is none of the 530 of the Hall list: the atoms stay the asymmetric unit");
            return;
        }
        try {
            Vantor.makeLatticeC(spaceGroup[0], choice[0], count, null, labels, lengths, coords);
        } catch (IllegalArgumentException e) {
            System.err.println("demo: " + e.getMessage());
            System.exit(1);
        }
        print("unit cell", count[0], labels, coords);
    }

    /** The data_ headers of the file, counted roughly (outside text fields): for the demo's message only. */
    static int dataBlocks(String path) {
        try {
            String text = new String(Files.readAllBytes(Path.of(path)), StandardCharsets.ISO_8859_1);
            int n = 0;
            for (String line : text.split("\\R")) {
                if (line.strip().toLowerCase(Locale.ROOT).startsWith("data_")) {
                    ++n;
                }
            }
            return n;
        } catch (IOException | RuntimeException e) {
            return 0;
        }
    }

    static void print(String what, int count, String[] labels, double[] coords) {
        System.out.printf("%s: %d atoms%n", what, count);
        for (int i = 0; i < count; ++i) {
            System.out.printf("  %-8s %8.4f %8.4f %8.4f%n", labels[i], coords[3 * i], coords[3 * i + 1],
                    coords[3 * i + 2]);
        }
    }
}
