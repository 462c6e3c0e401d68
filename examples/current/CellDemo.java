import jp.nelvaro.vantor.Vantor;

/** Expands two structures written out here through the current edition and prints their unit cells. */
public final class CellDemo {
    private record Structure(String name, int spaceGroup, String symbol, double[] cell, String[] labels,
                             double[] coords) {
    }

    private static final Structure[] STRUCTURES = {
        new Structure("Rock salt, NaCl", 225, "F m -3 m", new double[] {5.64, 5.64, 5.64},
                new String[] {"Na", "Cl"}, new double[] {0, 0, 0, 0.5, 0.5, 0.5}),
        new Structure("Rutile, TiO2", 136, "P 42/m n m", new double[] {4.594, 4.594, 2.959},
                new String[] {"Ti", "O"}, new double[] {0, 0, 0, 0.3053, 0.3053, 0}),
    };

    private CellDemo() {
    }

    public static void main(String[] args) {
        Vantor.initVantor();
        for (Structure s : STRUCTURES) {
            expand(s);
        }
    }

    private static void expand(Structure s) {
        Vantor v = new Vantor();
        v.nSPG = s.spaceGroup();
        v.nChoice = 1;
        v.numAtom = s.labels().length;
        String[] labels = new String[Vantor.ATOM_CAPACITY];
        double[] coords = new double[3 * Vantor.ATOM_CAPACITY];
        System.arraycopy(s.labels(), 0, labels, 0, s.labels().length);
        System.arraycopy(s.coords(), 0, coords, 0, s.coords().length);

        System.out.printf("%s: space group %d (%s), setting 1 of %d%n", s.name(), s.spaceGroup(), s.symbol(),
                v.getNumberOfChoice());
        System.out.printf("cell a = %.3f, b = %.3f, c = %.3f%n", s.cell()[0], s.cell()[1], s.cell()[2]);
        print("asymmetric unit", v.numAtom, labels, coords);
        v.makeLatticeC(s.cell(), labels, coords);
        print("unit cell", v.numAtom, labels, coords);
        System.out.println();
    }

    static void print(String what, int count, String[] labels, double[] coords) {
        System.out.printf("%s: %d atoms%n", what, count);
        for (int i = 0; i < count; ++i) {
            System.out.printf("  %-8s %8.4f %8.4f %8.4f%n", labels[i], coords[3 * i], coords[3 * i + 1],
                    coords[3 * i + 2]);
        }
    }
}
